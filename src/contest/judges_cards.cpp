/*
 * Turns the player's place and stars into score cards, a line of praise and a louder or softer
 * greeting. ShowVerdict runs the whole chain: it takes the place from the leaderboard, has the
 * theme judge the look, narrows the range through CardsFor and draws each card. The draws for the
 * cards and the later pick in LovedItem come from the same generator, so changing their order
 * changes the results. Quieten takes no draw.
 */
#include "contest/judges_cards.h"

#include "contest/contest.h"
#include "contest/contest_theme.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/random.h"
#include "platform/text/translations.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/text.h"
#include "shell/sound_manager.h"

namespace velmora {

using J = JudgesCards;

void JudgesCards::Bind(ClassBinder<JudgesCards>& b) {
    b.Field("Leaderboard", &J::Leaderboard).Field("Theme", &J::Theme);
    b.Field("Cards", &J::Cards).Field("Scores", &J::Scores);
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
    // Throwing here means callers get a reference they need not check.
    if (!random) throw MissingReference("the game has no random generator");
    return *random;
}
}  // namespace

JudgesCards::Range JudgesCards::CardsFor(int place, int stars) {
    // The place must be 1 to 3, as nothing here checks it; ShowVerdict does so before calling.
    const Range range = kCardRange[place - 1];
    if (stars < 0) return range;
    // The stars' point in the range, in fifths of a card: the cards fall on the whole cards either side.
    const int fifths = range.low * ContestTheme::kMaxStars + (range.high - range.low) * stars;
    // The low end rounds down and the high end rounds up. Second place (7 to 9) with 3 stars gives
    // 35 + 6 = 41 fifths, so the cards fall from 41 / 5 = 8 to 45 / 5 = 9. With 5 stars it is 45
    // fifths, and both ends are 9.
    return {fifths / ContestTheme::kMaxStars,
            (fifths + ContestTheme::kMaxStars - 1) / ContestTheme::kMaxStars};
}

void JudgesCards::ShowVerdict() {
    const int place = Leaderboard->PlaceDrawn();
    // For any other place the cards, line, sparkles and animation all stay untouched.
    if (place < 1 || place > 3) return;
    // The stars take no draw, so the cards' draws still come first after the leaderboard's.
    const int stars = Theme && Theme->Today() ? Theme->Judge() : -1;
    Random& random = Draws(engine());
    const Range range = CardsFor(place, stars);
    // Without this a second verdict would append its scores to the first one's.
    scores_.clear();
    for (const Handle<Image>& card : Cards) {
        // The generator's upper bound is exclusive, hence the + 1: a range of 7 to 9 asks for
        // Range(7, 10). The draw and the stored score come before the check on the card, so an
        // empty handle does not shift the draws that follow.
        const int score = random.Range(range.low, range.high + 1);
        scores_.push_back(score);
        // Scores starts at the lowest card, so a 5 shows sprite 0 and a 10 sprite 5.
        const size_t k = static_cast<size_t>(score - kLowestCard);
        if (card && k < Scores.size()) card->sprite = Scores[k];
    }
    // This stays after the card loop because finding the loved item may take a draw of its own.
    // Without a LovedLine that draw is not made.
    if (LovedLine) LovedLine->SetText(LovedLineFor(stars));
    Quieten(place);
    if (Animator* animator = gameObject().Get<Animator>()) animator->Play(kVerdictState);
}

std::string JudgesCards::LovedLineFor(int stars) {
    const std::string loved = LovedItem();
    if (!loved.empty()) return PlayerFormat(PlayerText("The judges loved your {s}!"), loved);
    // Stars of 0 or more imply that Theme is set, since ShowVerdict passes -1 when there is no
    // theme; that is what allows Theme to be used here unchecked.
    if (stars >= 0) return PlayerFormat(PlayerText("The judges hoped for more of a {s} look!"), Theme->theme);
    return "";
}

std::string JudgesCards::LovedItem() {
    using Category = ContestTheme::Category;
    struct Words {
        const std::vector<std::string>* words;
        const char* category;
    };
    auto wordsOf = [&](Category c) -> Words {
        switch (c) {
            case Category::Hair:
                return {&HairWords, PlayerText("hair")};
            case Category::Dress:
                return {&DressWords, PlayerText("dress")};
            case Category::Shirt:
                return {&ShirtWords, PlayerText("shirt")};
            case Category::Pants:
                return {&PantsWords, PlayerText("pants")};
            case Category::PamPam:
                return {&PamPamWords, PlayerText("pompoms")};
            case Category::Socks:
                return {&SockWords, PlayerText("socks")};
            case Category::Shoes:
                return {&ShoeWords, PlayerText("shoes")};
        }
        return {&HairWords, PlayerText("hair")};
    };
    // With a theme the judges praise only what fits it.
    const ThemeEntry* theme = Theme ? Theme->Today() : nullptr;
    std::vector<std::string> names;
    for (const ContestTheme::WornItem& worn : ContestTheme::WornLook()) {
        // A negative number would turn into a huge size_t below, and the item would be praised by
        // its category's name instead of being skipped.
        if (worn.number < 0) continue;
        // Fit is given the worn colour as well, so an item that matches the theme only through its
        // colour can still be praised.
        if (theme && Theme->Fit(*theme, worn) == 0) continue;
        const Words w = wordsOf(worn.category);
        const size_t n = static_cast<size_t>(worn.number);
        if (n < w.words->size()) {
            if (!(*w.words)[n].empty()) names.push_back((*w.words)[n]);
        } else {
            names.push_back(w.category);
        }
    }
    // With nothing to praise no draw is taken; with a single name one still is.
    if (names.empty()) return "";
    return names[static_cast<size_t>(Draws(engine()).Range(0, static_cast<int>(names.size())))];
}

void JudgesCards::Quieten(int place) {
    // The rates are saved on the first call only, so later calls scale the original values. A rate
    // of 10 becomes 3.5 for a third place and 7 for a later second place, not 2.45. An empty
    // handle saves 0 to keep both lists aligned by index.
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
