#include "contest/judges_cards.h"

#include "contest/contest.h"
#include "core/global_variables.h"
#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/translations.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/text.h"
#include "shell/sound_manager.h"

namespace velmora {

using J = JudgesCards;

void JudgesCards::Bind(ClassBinder<JudgesCards>& b) {
    b.Field("Leaderboard", &J::Leaderboard).Field("Cards", &J::Cards).Field("Scores", &J::Scores);
    b.Field("LovedLine", &J::LovedLine);
    b.Field("HairWords", &J::HairWords)
        .Field("DressWords", &J::DressWords)
        .Field("ShirtWords", &J::ShirtWords);
    b.Field("PantsWords", &J::PantsWords).Field("PamPamWords", &J::PamPamWords);
    b.Field("SockWords", &J::SockWords).Field("ShoeWords", &J::ShoeWords);
    b.Field("Sparkles", &J::Sparkles);
    b.Field("SecondPlaceSparkles", &J::SecondPlaceSparkles)
        .Field("ThirdPlaceSparkles", &J::ThirdPlaceSparkles);
    b.Field("ThirdPlaceFanfare", &J::ThirdPlaceFanfare);
    b.Field("scores", &J::scores_, Settable::No);
    b.Op("ShowVerdict", &J::ShowVerdict);
}

namespace {
Random& Draws(Engine& engine) {
    Random* random = engine.services().random;
    if (!random) throw MissingReference("the game has no random generator");
    return *random;
}
}  // namespace

void JudgesCards::ShowVerdict() {
    const int place = Leaderboard->PlaceDrawn();
    if (place < 1 || place > 3) return;
    Random& random = Draws(engine());
    const Range range = kCardRange[place - 1];
    scores_.clear();
    for (const Handle<Image>& card : Cards) {
        const int score = random.Range(range.low, range.high + 1);
        scores_.push_back(score);
        const size_t k = static_cast<size_t>(score - kLowestCard);
        if (card && k < Scores.size()) card->sprite = Scores[k];
    }
    const std::string loved = LovedItem();
    if (LovedLine)
        LovedLine->SetText(loved.empty() ? ""
                                         : PlayerFormat(PlayerText("The judges loved your {s}!"), loved));
    Quieten(place);
    if (Animator* animator = gameObject().Get<Animator>()) animator->Play(kVerdictState);
}

std::string JudgesCards::LovedItem() {
    using G = GlobalVariables;
    struct Worn {
        const std::vector<std::string>* words;
        int number;
        const char* category;
    };
    std::vector<Worn> worn = {{&HairWords, G::currentHair, PlayerText("hair")}};
    if (G::DressActive) {
        worn.push_back({&DressWords, G::currentDress, PlayerText("dress")});
    } else {
        worn.push_back({&ShirtWords, G::currentShirt, PlayerText("shirt")});
        worn.push_back({&PantsWords, G::currentPants, PlayerText("pants")});
    }
    worn.push_back({&PamPamWords, G::currentPamPam, PlayerText("pompoms")});
    worn.push_back({&SockWords, G::currentSocks, PlayerText("socks")});
    worn.push_back({&ShoeWords, G::currentShoes, PlayerText("shoes")});
    std::vector<std::string> names;
    for (const Worn& w : worn) {
        if (w.number < 0) continue;
        const size_t n = static_cast<size_t>(w.number);
        if (n < w.words->size()) {
            if (!(*w.words)[n].empty()) names.push_back((*w.words)[n]);
        } else {
            names.push_back(w.category);
        }
    }
    if (names.empty()) return "";
    return names[static_cast<size_t>(Draws(engine()).Range(0, static_cast<int>(names.size())))];
}

void JudgesCards::Quieten(int place) {
    if (sparkleRates_.empty())
        for (const Handle<ParticleSystem>& s : Sparkles) sparkleRates_.push_back(s ? s->rate : 0.f);
    const float share = place == 3 ? ThirdPlaceSparkles : place == 2 ? SecondPlaceSparkles : 1.f;
    for (size_t i = 0; i < Sparkles.size(); ++i)
        if (Sparkles[i]) Sparkles[i]->rate = sparkleRates_[i] * share;
    if (place != 3) return;
    // The fanfare has just begun with the leaderboard; a third place hears it softly.
    if (SoundManager* sound = SoundManager::Instance(engine()))
        if (AudioSource* fanfare = sound->successful.get(); fanfare && fanfare->isPlaying())
            fanfare->SetPlayingVolume(fanfare->volume * ThirdPlaceFanfare);
}

}  // namespace velmora
