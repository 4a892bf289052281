#include "contest/contest.h"

#include <algorithm>
#include <string>

#include "contest/podium_colours.h"
#include "core/global_variables.h"
#include "dressup/character_body.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/random.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu_manager.h"
#include "shell/sound_manager.h"

namespace velmora {

using C = Contest;

Handle<Image> Contest::*const Contest::kFigureFields[kSlots][kParts] = {
    {&C::BackHairObject1, &C::FrontHairObject1, &C::LeftPamObject1, &C::RightPamObject1, &C::ShirtObject1,
     &C::PantsObject1, &C::DressObject1, &C::LeftSockObject1, &C::RightSockObject1, &C::LeftShoeObject1,
     &C::RightShoeObject1},
    {&C::BackHairObject2, &C::FrontHairObject2, &C::LeftPamObject2, &C::RightPamObject2, &C::ShirtObject2,
     &C::PantsObject2, &C::DressObject2, &C::LeftSockObject2, &C::RightSockObject2, &C::LeftShoeObject2,
     &C::RightShoeObject2},
    {&C::BackHairObject3, &C::FrontHairObject3, &C::LeftPamObject3, &C::RightPamObject3, &C::ShirtObject3,
     &C::PantsObject3, &C::DressObject3, &C::LeftSockObject3, &C::RightSockObject3, &C::LeftShoeObject3,
     &C::RightShoeObject3},
};
Handle<Image> Contest::*const Contest::kBodyFields[kSlots] = {&C::BodyObject1, &C::BodyObject2,
                                                              &C::BodyObject3};

namespace {
const char* const kPartNames[] = {"BackHairObject",  "FrontHairObject", "LeftPamObject",  "RightPamObject",
                                  "ShirtObject",     "PantsObject",     "DressObject",    "LeftSockObject",
                                  "RightSockObject", "LeftShoeObject",  "RightShoeObject"};

// Who stands where for each place of the player: her slot, then the two rivals in the order they are
// dressed, each with the bounds of its shoe and sock draws (the list's length, or the fixed bound).
struct Rival {
    int slot;
    bool shoesFromList, socksFromList;
};
struct Standing {
    int player;
    Rival rivals[2];
};
const Standing kStandings[] = {
    {1, {{2, true, true}, {3, true, false}}},
    {2, {{1, true, false}, {3, false, false}}},
    {3, {{2, true, false}, {1, true, false}}},
};

// The rivals wear the bodies of the girls two and four along from the player's, so all three differ.
constexpr int kRivalBodyStep[2] = {2, 4};

Random& Draws(Engine& engine) {
    return engine.Require<Random>();
}

int Size(const Contest::SpriteList& list) {
    return static_cast<int>(list.size());
}
}  // namespace

void Contest::Bind(ClassBinder<Contest>& b) {
    b.Field("girlNames", &C::girlNames, Settable::No);
    b.Field("PamPams", &C::PamPams).Field("BackHear", &C::BackHear).Field("FrontHear", &C::FrontHear);
    b.Field("Shirt", &C::Shirt).Field("Pants", &C::Pants).Field("Dress", &C::Dress);
    b.Field("LeftSock", &C::LeftSock).Field("RightSock", &C::RightSock);
    b.Field("LeftShoe", &C::LeftShoe).Field("RightShoe", &C::RightShoe);
    b.Field("EmptyItem", &C::EmptyItem);
    b.Static("videoReady", &videoReady).Static("videoWatched", &videoWatched);
    b.Reset([] { rewardedVideo = DefaultRewardedVideo(); });
    b.Field("NextScene", &C::NextScene).Field("WaitForJudges", &C::WaitForJudges);
    b.Field("PrincessHolder", &C::PrincessHolder).Field("Sparkles", &C::Sparkles);
    for (int slot = 0; slot < kSlots; ++slot)
        for (int part = 0; part < kParts; ++part)
            b.Field((kPartNames[part] + std::to_string(slot + 1)).c_str(), kFigureFields[slot][part]);
    b.Field("Bodies", &C::Bodies);
    for (int slot = 0; slot < kSlots; ++slot)
        b.Field(("BodyObject" + std::to_string(slot + 1)).c_str(), kBodyFields[slot]);
    b.Op("GenerateLeaderBoard", &C::GenerateLeaderBoard).Op("SetActiveJudges", &C::SetActiveJudges);
    b.Op("WatchVideo", &C::WatchVideo).Op("DeclineVideo", &C::DeclineVideo);
    b.Op("Initialize", &C::Initialize);
}

void Contest::OnCreated() {
    // The offer is made only when a video can really be shown now.
    videoReady = rewardedVideo.isAvailable && rewardedVideo.isAvailable(engine());
}

void Contest::OnFirstFrame() {
    StartSequence("Initialize", Value{});
}

Sequence Contest::Initialize() {
    co_await WaitSeconds(2.f);
    if (videoReady) {
        GameObject* canvas = engine().Find("Canvas");
        MenuManager* menus = canvas ? canvas->Get<MenuManager>() : nullptr;
        GameObject* dialog = canvas ? canvas->Find(kVideoDialog) : nullptr;
        if (menus && dialog) {
            menus->ShowPopUpMenu(dialog);
            co_return;
        }
        // Without the offer the contest still goes on, with the normal odds.
        engine().LogLine("Contest: no \"Canvas/" + std::string(kVideoDialog) +
                         "\" with a MenuManager on \"Canvas\" to offer the video");
    }
    SetActiveJudges();
}

void Contest::SetActiveJudges() {
    WaitForJudges->SetActive(true);
}

void Contest::WatchVideo() {
    if (videoShowing_) return;  // a second press while the video is up
    if (!rewardedVideo.show) {
        VideoFinished();
        return;
    }
    videoShowing_ = true;
    Handle<Contest> self = SelfHandle();
    rewardedVideo.show(engine(), [self](bool watchedToEnd) {
        // A video watched to the end counts for the next leaderboard even if this scene is gone by then.
        if (watchedToEnd) videoWatched = true;
        if (Contest* contest = self.get()) contest->VideoFinished();
    });
}

void Contest::VideoFinished() {
    videoShowing_ = false;
    CloseOfferAndJudge();
}

void Contest::DeclineVideo() {
    if (videoShowing_) return;
    CloseOfferAndJudge();
}

void Contest::CloseOfferAndJudge() {
    GameObject* canvas = engine().Find("Canvas");
    MenuManager* menus = canvas ? canvas->Get<MenuManager>() : nullptr;
    GameObject* dialog = canvas ? canvas->Find(kVideoDialog) : nullptr;
    if (menus && dialog && dialog->activeSelf()) menus->ClosePopUpMenu(dialog);
    SetActiveJudges();
}

int Contest::PlaceFor(float r, bool afterVideo) {
    const float first = afterVideo ? kFirstAfterVideo : kFirst;
    const float second = afterVideo ? kSecondAfterVideo : kSecond;
    if (r <= first) return 1;
    if (r <= second) return 2;
    return 3;
}

void Contest::GenerateLeaderBoard() {
    NextScene->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_Successful();
    const float r = Draws(engine()).Value();
    PrincessHolder->SetActive(true);
    Sparkles->SetActive(true);
    const int place = PlaceFor(r, videoWatched);
    placeDrawn_ = place;
    videoWatched = false;  // one video buys one contest
    DressOn(place);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string path = "Name" + std::to_string(slot) + "Holder/Text";
        GameObject* holder = engine().Find(path);
        Text* label = holder ? holder->Get<Text>() : nullptr;
        if (!label) throw MissingReference("the leaderboard has no active text label at \"" + path + "\"");
        // Each rival's name is drawn as its label is written.
        label->SetText(slot == place ? std::string(kYou) : GetRandomName());
    }
    GameObject* names = engine().Find(kNamesAnimator);
    Animator* animator = names ? names->Get<Animator>() : nullptr;
    if (!animator)
        throw MissingReference("the leaderboard has no animator at \"" + std::string(kNamesAnimator) + "\"");
    animator->Play(kNamesArrival);
    // The colours come after every draw above, and from a generator of their own.
    if (PodiumColours* colours = gameObject().Get<PodiumColours>()) colours->Dress(place);
}

std::string Contest::GetRandomName() {
    return girlNames[static_cast<size_t>(Draws(engine()).Range(0, static_cast<int>(girlNames.size())))];
}

void Contest::DressOn(int place) {
    if (place < 1 || place > kSlots) return;
    const Standing& standing = kStandings[place - 1];
    DressPlayer(standing.player);
    const int girl = GlobalVariables::selectedCharacterIndex;
    for (int i = 0; i < 2; ++i) {
        const Rival& rival = standing.rivals[i];
        if (!Bodies.empty()) {
            const int n = Size(Bodies);
            PutBody(rival.slot, ((girl % n + n) % n + kRivalBodyStep[i]) % n);
        }
        DressRival(rival.slot, rival.shoesFromList ? Size(LeftShoe) : kFixedBound,
                   rival.socksFromList ? Size(LeftSock) : kFixedBound);
    }
}

void Contest::DressPlayer(int slot) {
    using G = GlobalVariables;
    // Each number is read at the moment it is used, as the wardrobe's scenes do.
    WearDress(slot, G::DressActive);
    Put(slot, BackHair, BackHear, G::currentHair, "BackHear");
    Put(slot, PantsPart, Pants, G::currentPants, "Pants");
    Put(slot, LeftShoePart, LeftShoe, G::currentShoes, "LeftShoe");
    Put(slot, RightShoePart, RightShoe, G::currentShoes, "RightShoe");
    Put(slot, ShirtPart, Shirt, G::currentShirt, "Shirt");
    Put(slot, DressPart, Dress, G::currentDress, "Dress");
    Put(slot, LeftSockPart, LeftSock, G::currentSocks, "LeftSock");
    Put(slot, RightSockPart, RightSock, G::currentSocks, "RightSock");
    // Only the middle slot puts a hair number beyond the front-hair list back to the first style (and
    // keeps it so); the back hair has already been picked with the unchecked number.
    if (slot == 2 && G::currentHair >= Size(FrontHear)) G::currentHair = 0;
    Put(slot, FrontHair, FrontHear, G::currentHair, "FrontHear");
    Put(slot, LeftPam, PamPams, G::currentPamPam, "PamPams");
    Put(slot, RightPam, PamPams, G::currentPamPam, "PamPams");
    if (!Bodies.empty()) PutBody(slot, G::selectedCharacterIndex);
}

void Contest::DressRival(int slot, int shoeBound, int sockBound) {
    // The draws, their ranges and their order are the contest's own; only what a number lands on may move
    // (DrawItem). A pair's number is drawn over its first list and worn from both.
    WearDress(slot, Draws(engine()).Range(0, 2) == 0);
    const int hair = DrawItem(FrontHear, Size(FrontHear));
    Put(slot, BackHair, BackHear, hair, "BackHear");
    Put(slot, FrontHair, FrontHear, hair, "FrontHear");
    Put(slot, PantsPart, Pants, DrawItem(Pants, Size(Pants)), "Pants");
    const int shoes = DrawItem(LeftShoe, shoeBound);
    Put(slot, LeftShoePart, LeftShoe, shoes, "LeftShoe");
    Put(slot, RightShoePart, RightShoe, shoes, "RightShoe");
    Put(slot, ShirtPart, Shirt, DrawItem(Shirt, Size(Shirt)), "Shirt");
    Put(slot, DressPart, Dress, DrawItem(Dress, Size(Dress)), "Dress");
    const int socks = DrawItem(LeftSock, sockBound);
    Put(slot, LeftSockPart, LeftSock, socks, "LeftSock");
    Put(slot, RightSockPart, RightSock, socks, "RightSock");
    const int pompoms = DrawItem(PamPams, kFixedBound);
    Put(slot, LeftPam, PamPams, pompoms, "PamPams");
    Put(slot, RightPam, PamPams, pompoms, "PamPams");
}

int Contest::DrawItem(const SpriteList& list, int bound) {
    const int number = Draws(engine()).Range(0, bound);
    // The lists hold the empty item for the player, so a draw over a list's whole length can land on it
    // (the socks, whose list ends with it, of the rival beside a winning player). Such a number moves on
    // to the next real item within the drawn range, round to the first: the draw stays as it is, and so
    // does every outcome that was a real item.
    const int n = std::min(bound, Size(list));
    if (!EmptyItem || number < 0 || number >= n) return number;
    for (int step = 0; step < n; ++step) {
        const int i = (number + step) % n;
        if (list[static_cast<size_t>(i)] != EmptyItem) return i;
    }
    return number;  // nothing but empty items: the number as drawn
}

Image& Contest::Figure(int slot, Part part) const {
    return *(this->*kFigureFields[slot - 1][part]);
}

void Contest::WearDress(int slot, bool dress) {
    // Pants, shirt, dress; for each the object first, then its image.
    for (auto [part, on] :
         {std::pair{PantsPart, !dress}, std::pair{ShirtPart, !dress}, std::pair{DressPart, dress}}) {
        Image& image = Figure(slot, part);
        image.gameObject().SetActive(on);
        image.SetEnabled(on);
    }
}

void Contest::Put(int slot, Part part, const SpriteList& list, int number, const char* listName) {
    // A number outside its list shows the list's first item and logs a line naming the list.
    PutListItem(engine(), Figure(slot, part), list, number, "Contest", listName);
}

void Contest::PutBody(int slot, int girl) {
    PutListItem(engine(), *(this->*kBodyFields[slot - 1]), Bodies, girl, "Contest", "Bodies");
}

}  // namespace velmora
