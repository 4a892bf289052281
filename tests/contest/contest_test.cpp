// The contest: the player's place from the drawn number, her figure dressed from the recorded look, the
// rivals' draws in their order and bounds, the names, and the opening with and without a rewarded video.
#include "contest/contest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/global_variables.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "support/driver_run.h"
#include "support/scripted_random.h"
#include "support/test_world.h"

namespace velmora {

// Reaches the contest's private dressing step.
struct ContestProbe {
    static void DressOn(Contest& c, int place) { c.DressOn(place); }
};

namespace {

using nlohmann::json;
using testing::ScriptedRandom;
using testing::TestWorld;
using G = GlobalVariables;

const std::vector<std::string> kGirlNames = {"Emma",    "Sophia", "Madison", "Zoey",    "Aubrey",
                                             "Arianna", "Hailey", "Peyton",  "Alexis",  "Mackenzie",
                                             "Kylie",   "Elena",  "Rachel",  "Vanessa", "Jessica"};

bool IsGirlName(const std::string& name) {
    return std::find(kGirlNames.begin(), kGirlNames.end(), name) != kGirlNames.end();
}

// ---------------------------------------------------------------- a small contest

// List lengths of the fixture: socks and shoes longer than 16, so the fixed bound shows.
const std::map<std::string, int> kLengths = {{"front", 12}, {"back", 14},   {"shirt", 8},  {"pants", 10},
                                             {"dress", 10}, {"pompom", 18}, {"sockL", 20}, {"sockR", 20},
                                             {"shoeL", 20}, {"shoeR", 20},  {"body", 6}};

json List(const std::string& kind) {
    json out = json::array();
    for (int i = 0; i < kLengths.at(kind); ++i) out.push_back("t/" + kind + "_" + std::to_string(i));
    return out;
}

std::vector<std::string> ContestSprites() {
    std::vector<std::string> out = {"t/start"};
    for (auto& [kind, n] : kLengths)
        for (int i = 0; i < n; ++i) out.push_back("t/" + kind + "_" + std::to_string(i));
    return out;
}

const char* const kParts[] = {"BackHairObject",  "FrontHairObject", "LeftPamObject",   "RightPamObject",
                              "ShirtObject",     "PantsObject",     "DressObject",     "LeftSockObject",
                              "RightSockObject", "LeftShoeObject",  "RightShoeObject", "BodyObject"};

json ImageObject(const std::string& name) {
    return {{"name", name}, {"components", {{{"class", "Image"}, {"sprite", "t/start"}}}}};
}

// "Canvas/Bg" with the Contest; the figures under "Stage/Holder/FigureK"; the names as roots of their own.
json ContestScene() {
    json contest = {
        {"class", "Contest"},          {"PamPams", List("pompom")},       {"BackHear", List("back")},
        {"FrontHear", List("front")},  {"Shirt", List("shirt")},          {"Pants", List("pants")},
        {"Dress", List("dress")},      {"LeftSock", List("sockL")},       {"RightSock", List("sockR")},
        {"LeftShoe", List("shoeL")},   {"RightShoe", List("shoeR")},      {"Bodies", List("body")},
        {"NextScene", "Stage/Next"},   {"WaitForJudges", "Stage/Judges"}, {"PrincessHolder", "Stage/Holder"},
        {"Sparkles", "Stage/Sparkles"}};
    json figures = json::array();
    for (int k = 1; k <= 3; ++k) {
        json parts = json::array();
        for (const char* p : kParts) {
            parts.push_back(ImageObject(p));
            contest[p + std::to_string(k)] = "Stage/Holder/Figure" + std::to_string(k) + "/" + p;
        }
        figures.push_back({{"name", "Figure" + std::to_string(k)}, {"children", parts}});
    }
    json objects = {
        {{"name", "Stage"},
         {"children",
          {{{"name", "Judges"}, {"active", false}},
           {{"name", "Holder"}, {"active", false}, {"children", figures}},
           {{"name", "Sparkles"}, {"active", false}},
           {{"name", "Next"}, {"active", false}}}}},
        {{"name", "NamesHolder"},
         {"children",
          {{{"name", "AnimationHolder"},
            {"components", {{{"class", "Animator"}, {"controller", "names"}}}}}}}},
    };
    for (int k = 1; k <= 3; ++k)
        objects.push_back(
            {{"name", "Name" + std::to_string(k) + "Holder"},
             {"children", {{{"name", "Text"}, {"components", {{{"class", "Text"}, {"text", ""}}}}}}}});
    objects.push_back({{"name", "Canvas"}, {"children", {{{"name", "Bg"}, {"components", {contest}}}}}});
    json names = {{"default", "Waiting"},
                  {"states", {{"Waiting", {{"duration", 0}}}, {"NamesArrival", {{"duration", 0.5}}}}}};
    return {{"objects", objects}, {"animators", {{"names", names}}}};
}

struct SmallContest : ::testing::Test {
    TestWorld world{{.scenes = {{"Contest", ContestScene()}}, .sprites = ContestSprites()}};
    ScriptedRandom random;
    void SetUp() override {
        world.Load("Contest");
        world.engine().services().random = &random;
    }
    Contest& contest() { return *world.At("Canvas/Bg").Get<Contest>(); }
    // Builds the leaderboard with these draws: r first, then the dressing draws, then the two names.
    void Build(std::deque<double> draws) {
        random.next = std::move(draws);
        random.asked.clear();
        contest().GenerateLeaderBoard();
    }
    std::string Name(int slot) {
        return world.At("Name" + std::to_string(slot) + "Holder/Text").Get<Text>()->text;
    }
    int YouSlot() {
        int found = 0;
        for (int k = 1; k <= 3; ++k)
            if (Name(k) == "YOU") found = found ? -1 : k;
        return found;
    }
    GameObject& Part(int slot, const std::string& part) {
        return world.At("Stage/Holder/Figure" + std::to_string(slot) + "/" + part);
    }
    std::string Sprite(int slot, const std::string& part) {
        return Part(slot, part).Get<Image>()->sprite->name;
    }
    // Worn: the object is on and its image enabled; put away: both off.
    void ExpectWorn(int slot, const std::string& part, bool worn) {
        SCOPED_TRACE("slot " + std::to_string(slot) + " " + part);
        EXPECT_EQ(Part(slot, part).activeSelf(), worn);
        EXPECT_EQ(Part(slot, part).Get<Image>()->enabled(), worn);
    }
    // The eleven sprites of a figure, by item number; pairs share theirs.
    struct Look {
        int hair, pompoms, shirt, pants, dress, socks, shoes;
    };
    void ExpectLook(int slot, Look l) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        auto n = [](const char* kind, int i) { return std::string("t/") + kind + "_" + std::to_string(i); };
        EXPECT_EQ(Sprite(slot, "BackHairObject"), n("back", l.hair));
        EXPECT_EQ(Sprite(slot, "FrontHairObject"), n("front", l.hair));
        EXPECT_EQ(Sprite(slot, "LeftPamObject"), n("pompom", l.pompoms));
        EXPECT_EQ(Sprite(slot, "RightPamObject"), n("pompom", l.pompoms));
        EXPECT_EQ(Sprite(slot, "ShirtObject"), n("shirt", l.shirt));
        EXPECT_EQ(Sprite(slot, "PantsObject"), n("pants", l.pants));
        EXPECT_EQ(Sprite(slot, "DressObject"), n("dress", l.dress));
        EXPECT_EQ(Sprite(slot, "LeftSockObject"), n("sockL", l.socks));
        EXPECT_EQ(Sprite(slot, "RightSockObject"), n("sockR", l.socks));
        EXPECT_EQ(Sprite(slot, "LeftShoeObject"), n("shoeL", l.shoes));
        EXPECT_EQ(Sprite(slot, "RightShoeObject"), n("shoeR", l.shoes));
    }
    void ExpectOutfit(int slot, bool dress) {
        ExpectWorn(slot, "DressObject", dress);
        ExpectWorn(slot, "ShirtObject", !dress);
        ExpectWorn(slot, "PantsObject", !dress);
    }
};

// A draw of r that gives each place with the normal odds.
constexpr double kFirstPlace = 0.1, kSecondPlace = 0.7, kThirdPlace = 0.9;
constexpr double kTop = 999;  // clamped to the top of any range

TEST_F(SmallContest, ThePlaceFollowsTheThresholdsInSinglePrecisionForBothOdds) {
    struct Case {
        bool watched;
        float r;
        int place;
    };
    const float above60 = std::nextafter(0.60f, 1.f), above85 = std::nextafter(0.85f, 1.f);
    for (Case k : {Case{false, 0.f, 1}, Case{false, 0.60f, 1}, Case{false, above60, 2}, Case{false, 0.85f, 2},
                   Case{false, above85, 3}, Case{false, 1.f, 3}, Case{true, 0.f, 1}, Case{true, 0.85f, 1},
                   Case{true, above85, 2}, Case{true, 0.98f, 2}, Case{true, 0.99f, 3}, Case{true, 1.f, 3}}) {
        SCOPED_TRACE(::testing::Message() << "watched " << k.watched << " r " << k.r);
        Contest::videoWatched = k.watched;
        Build({k.r});
        EXPECT_EQ(YouSlot(), k.place);
        for (int slot = 1; slot <= 3; ++slot)
            if (slot != k.place) {
                EXPECT_TRUE(IsGirlName(Name(slot))) << Name(slot);
            }
        // One video buys one contest.
        EXPECT_FALSE(Contest::videoWatched);
    }
}

TEST_F(SmallContest, DrawsComeInOrderWithEachRivalsBounds) {
    // For each place: the rivals in the order they are dressed, each with its shoe and sock bounds.
    struct Rival {
        int slot, shoes, socks;
    };
    struct Case {
        double r;
        int place;
        Rival first, second;
    };
    for (const Case& k :
         {Case{kFirstPlace, 1, {2, 20, 20}, {3, 20, 16}}, Case{kSecondPlace, 2, {1, 20, 16}, {3, 16, 16}},
          Case{kThirdPlace, 3, {2, 20, 16}, {1, 20, 16}}}) {
        SCOPED_TRACE("place " + std::to_string(k.place));
        std::deque<double> draws = {k.r};
        draws.insert(draws.end(), 30, kTop);  // every later draw at the top of its range
        Build(draws);
        std::vector<std::string> expected = {"value"};
        for (const Rival& rival : {k.first, k.second})
            for (int bound : {2, 12, 10, rival.shoes, 8, 10, rival.socks, 16})
                expected.push_back("below " + std::to_string(bound));
        expected.insert(expected.end(), {"below 15", "below 15"});
        EXPECT_EQ(random.asked, expected);
        for (const Rival& rival : {k.first, k.second}) {
            SCOPED_TRACE("rival in slot " + std::to_string(rival.slot));
            // Each draw at the top of its range; hair shares one draw, and so do the two pompoms.
            ExpectLook(rival.slot, {11, 15, 7, 9, 9, rival.socks - 1, rival.shoes - 1});
            EXPECT_EQ(Name(rival.slot), "Jessica");  // the two rivals may share a name
        }
    }
}

TEST_F(SmallContest, ThePlayersSlotWearsTheRecordedLookWithYouUnderIt) {
    struct Case {
        double r;
        int place;
        bool dress;
    };
    for (Case k : {Case{kFirstPlace, 1, true}, Case{kSecondPlace, 2, false}, Case{kThirdPlace, 3, true},
                   Case{kFirstPlace, 1, false}}) {
        SCOPED_TRACE("place " + std::to_string(k.place) +
                     (k.dress ? " in the dress" : " in shirt and pants"));
        G::selectedCharacterIndex = 4;
        G::currentHair = 11 - k.place;  // within the front-hair list
        G::currentPamPam = 17;
        G::currentShirt = 7;
        G::currentPants = 9;
        G::currentDress = 3;
        G::currentSocks = 19;
        G::currentShoes = 18;
        G::DressActive = k.dress;
        Build({k.r});
        const int s = k.place;
        EXPECT_EQ(YouSlot(), s);
        ExpectLook(s, {G::currentHair, 17, 7, 9, 3, 19, 18});
        // The hidden outfit carries its sprites too; only the worn one is on.
        ExpectOutfit(s, k.dress);
        // Her own girl's body; the rivals wear two other girls'.
        std::set<std::string> worn;
        for (int slot = 1; slot <= 3; ++slot) worn.insert(Sprite(slot, "BodyObject"));
        EXPECT_EQ(Sprite(s, "BodyObject"), "t/body_4");
        EXPECT_EQ(worn.size(), 3u);
    }
}

// The wardrobe's empty item (socks or pompoms that come off) stands in the lists for the player. A rival's
// number that lands on it moves on to the next real item within the drawn range; the draws stay the same.
TEST_F(SmallContest, ARivalsNumberOnTheEmptyItemWearsTheNextRealOneWithTheSameDraws) {
    struct Case {
        const char* what;
        const char* pair;  // the figure's two images that wear the list
        const char* list;  // the list (its left half for socks) where the empty item stands
        int emptyAt;
        size_t draw;  // the draw that lands on it: player first, the rival in slot 2 draws 1 to 8, slot 3 9
                      // to 16
        int slot;
        int worn;
    };
    for (const Case& k : {
             Case{"the last socks, drawn over the whole list", "Sock", "sockL", 19, 7, 2, 0},
             Case{"socks in the middle", "Sock", "sockL", 7, 7, 2, 8},
             Case{"the last socks below the fixed bound", "Sock", "sockL", 15, 15, 3, 0},
             Case{"pompoms", "Pam", "pompom", 3, 16, 3, 4},
         }) {
        SCOPED_TRACE(k.what);
        std::deque<double> draws(17, 0);
        draws[0] = kFirstPlace;
        draws[k.draw] = k.emptyAt;
        Contest& c = contest();
        c.EmptyItem = nullptr;
        Build(draws);
        const std::vector<std::string> asked = random.asked;
        std::map<std::string, std::string> plain;
        for (int slot = 1; slot <= 3; ++slot)
            for (const char* part : kParts) plain[std::to_string(slot) + part] = Sprite(slot, part);

        c.EmptyItem =
            world.engine().assets().FindSprite("t/" + std::string(k.list) + "_" + std::to_string(k.emptyAt));
        ASSERT_NE(c.EmptyItem, nullptr);
        Build(draws);
        EXPECT_EQ(random.asked, asked);
        const std::string pair = std::string(k.pair) + "Object";
        for (int slot = 1; slot <= 3; ++slot)
            for (const char* part : kParts)
                if (slot != k.slot || std::string(part).find(pair) == std::string::npos) {
                    EXPECT_EQ(Sprite(slot, part), plain[std::to_string(slot) + part]) << slot << " " << part;
                }
        const std::string n = std::to_string(k.worn);
        if (std::string(k.pair) == "Sock") {
            EXPECT_EQ(Sprite(k.slot, "LeftSockObject"), "t/sockL_" + n);
            EXPECT_EQ(Sprite(k.slot, "RightSockObject"), "t/sockR_" + n);
        } else {
            EXPECT_EQ(Sprite(k.slot, "LeftPamObject"), "t/pompom_" + n);
            EXPECT_EQ(Sprite(k.slot, "RightPamObject"), "t/pompom_" + n);
        }
    }
}

TEST_F(SmallContest, ARivalsOutfitDrawOfZeroWearsTheDressAndOneShirtAndPants) {
    // Player first: the rival in slot 2 draws 0 for its outfit, the one in slot 3 draws 1.
    std::deque<double> draws = {kFirstPlace, 0, 5, 4, 3, 2, 6, 7, 8, 1, 5, 4, 3, 2, 6, 7, 8};
    Build(draws);
    ExpectOutfit(2, true);
    ExpectOutfit(3, false);
    // Every figure carries all eleven sprites, the hidden outfit's too.
    for (int slot : {2, 3}) ExpectLook(slot, {5, 8, 2, 4, 6, 7, 3});
}

TEST_F(SmallContest, OnlyTheMiddleSlotPutsAHairBeyondTheFrontListBackToTheFirstStyle) {
    // The back-hair list is longer, so the unchecked number still finds a back hair.
    G::currentHair = 12;  // the length of FrontHear
    Build({kSecondPlace});
    EXPECT_EQ(Sprite(2, "FrontHairObject"), "t/front_0");
    EXPECT_EQ(Sprite(2, "BackHairObject"), "t/back_12");
    EXPECT_EQ(G::currentHair, 0);

    // First place: the front hair falls back to the first style too, but the number is left as it was.
    G::currentHair = 12;
    Build({kFirstPlace});
    EXPECT_EQ(Sprite(1, "FrontHairObject"), "t/front_0");
    EXPECT_EQ(Sprite(1, "BackHairObject"), "t/back_12");
    EXPECT_EQ(G::currentHair, 12);
    EXPECT_TRUE(world.LogHas("Contest: no item 12 in FrontHear (12 items); showing item 0"));
}

TEST_F(SmallContest, DressingForAPlaceOutsideOneToThreeChangesNothing) {
    G::currentHair = 12;
    G::DressActive = false;
    for (int place : {0, 4, -1}) {
        SCOPED_TRACE(place);
        ContestProbe::DressOn(contest(), place);
        EXPECT_TRUE(random.asked.empty());
        for (int slot = 1; slot <= 3; ++slot)
            for (const char* part : kParts) {
                EXPECT_EQ(Sprite(slot, part), "t/start") << slot << " " << part;
                EXPECT_TRUE(Part(slot, part).activeSelf()) << slot << " " << part;
            }
        EXPECT_EQ(G::currentHair, 12);
    }
}

TEST_F(SmallContest, ASecondBuildDrawsEverythingAgainAndOverwritesTheFigures) {
    Build({kFirstPlace});  // every other draw 0
    EXPECT_EQ(YouSlot(), 1);
    EXPECT_EQ(Name(3), "Emma");
    EXPECT_EQ(Sprite(3, "DressObject"), "t/dress_0");
    world.Frames(5);

    std::deque<double> draws = {kThirdPlace};
    draws.insert(draws.end(), 30, kTop);
    Build(draws);
    EXPECT_EQ(random.asked.size(), 1u + 16u + 2u);
    EXPECT_EQ(YouSlot(), 3);
    EXPECT_EQ(Name(1), "Jessica");
    EXPECT_EQ(Name(2), "Jessica");
    EXPECT_EQ(Sprite(2, "DressObject"), "t/dress_9");
    ExpectOutfit(2, false);
    EXPECT_TRUE(world.At("Stage/Holder").activeSelf());
    EXPECT_TRUE(world.At("Stage/Sparkles").activeSelf());
    EXPECT_TRUE(world.At("Stage/Next").activeSelf());
    // The names arrive again.
    Animator& names = *world.At("NamesHolder/AnimationHolder").Get<Animator>();
    EXPECT_EQ(names.CurrentState(), "NamesArrival");
    EXPECT_EQ(names.StateTime(), 0.f);
}

// ---------------------------------------------------------------- the shipped scene

// A rewarded video the test finishes when it likes: ready or not, and how the player's viewing ended.
struct FakeVideo {
    bool ready = true;
    int shown = 0;
    std::function<void(bool)> finish;
    RewardedVideo Install() {
        RewardedVideo v;
        v.isAvailable = [this](Engine&) { return ready; };
        v.show = [this](Engine&, std::function<void(bool)> done) {
            ++shown;
            finish = std::move(done);
        };
        return v;
    }
};

// The game's own contest scene, with a scripted generator and a video the test finishes when it likes.
struct ShippedContest {
    TestWorld world;
    ScriptedRandom random;
    FakeVideo video;
    explicit ShippedContest(bool videoReady) {
        video.ready = videoReady;
        Contest::rewardedVideo = video.Install();
    }
    ~ShippedContest() { Contest::rewardedVideo = DefaultRewardedVideo(); }
    void Start() {
        world.Load("Contest");
        world.engine().services().random = &random;
    }
    bool On(const std::string& path) { return world.At(path).activeSelf(); }
    void Press(const std::string& button) {
        world.At("Canvas/PopUpDialog/AnimationHolder/Body/" + button).Get<Button>()->Click();
    }
    int YouSlot() {
        for (int k = 1; k <= 3; ++k)
            if (world.At("Name" + std::to_string(k) + "Holder/Text").Get<Text>()->text == "YOU") return k;
        return 0;
    }
};

// A scene that cannot show the offer (no "Canvas/PopUpDialog") still goes on to the judges.
TEST(ContestOpening, AVideoThatCannotBeOfferedGoesStraightToTheJudges) {
    TestWorld world{{.scenes = {{"Contest", ContestScene()}}, .sprites = ContestSprites()}};
    FakeVideo video;
    Contest::rewardedVideo = video.Install();
    world.Load("Contest");
    EXPECT_TRUE(Contest::videoReady);
    world.Seconds(2.05f);
    EXPECT_TRUE(world.At("Stage/Judges").activeSelf());
    EXPECT_TRUE(world.LogHas(
        "Contest: no \"Canvas/PopUpDialog\" with a MenuManager on \"Canvas\" to offer the video"));
    Contest::rewardedVideo = DefaultRewardedVideo();
}

TEST(ContestScene, TheJudgesComeAfterTwoSecondsAndTheirAnimationBuildsTheLeaderBoard) {
    ShippedContest c(false);
    auto& [world, random, video] = c;
    Contest::videoReady = true;  // left over from an earlier contest: asked afresh
    c.Start();
    EXPECT_FALSE(Contest::videoReady);
    random.next = {kThirdPlace};
    world.Seconds(1.95f);
    EXPECT_FALSE(c.On("Stage/WaitForJudges"));
    world.Seconds(0.1f);
    EXPECT_TRUE(c.On("Stage/WaitForJudges"));
    EXPECT_FALSE(c.On("Canvas/PopUpDialog"));
    EXPECT_FALSE(c.On("Stage/PrincessHolder"));
    EXPECT_FALSE(c.On("Canvas/NextScene"));
    EXPECT_EQ(c.YouSlot(), 0);
    // A few seconds later the judges have scored.
    world.Seconds(3.1f);
    EXPECT_TRUE(c.On("Stage/PrincessHolder"));
    EXPECT_TRUE(c.On("Stage/Sparkles"));
    EXPECT_TRUE(c.On("Canvas/NextScene"));
    EXPECT_TRUE(c.On("Stage/WaitForJudges"));  // they stay
    EXPECT_EQ(c.YouSlot(), 3);
    // Built once; then the judges draw their three cards and what they praise.
    EXPECT_EQ(random.asked.size(), 19u + 3u + 1u);
    EXPECT_EQ(world.At("NamesHolder/AnimationHolder").Get<Animator>()->CurrentState(), "NamesArrival");
    for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
}

TEST(ContestScene, AReadyVideoIsOfferedFirstAndEachAnswerGoesOnToTheJudges) {
    struct Case {
        const char* what;
        const char* button;
        int outcome;  // -1: no video shown; 0: the video failed or was cut short; 1: watched to the end
        int place;    // with r = 0.7: second with the normal odds, first with the better ones
    };
    for (const Case& k : {Case{"declined", "ButtonNoThanks", -1, 2}, Case{"failed", "ButtonWatch", 0, 2},
                          Case{"watched", "ButtonWatch", 1, 1}}) {
        SCOPED_TRACE(k.what);
        ShippedContest c(true);
        auto& [world, random, video] = c;
        c.Start();
        EXPECT_TRUE(Contest::videoReady);
        random.next = {kSecondPlace};
        world.Seconds(2.05f);
        ASSERT_TRUE(c.On("Canvas/PopUpDialog"));
        EXPECT_TRUE(world.At("Canvas/PopUpDialog").Get<Menu>()->IsOpen());
        EXPECT_FALSE(c.On("Stage/WaitForJudges"));

        c.Press(k.button);
        if (k.outcome >= 0) {
            EXPECT_EQ(video.shown, 1);
            // While the video is up nothing goes on, and a second press shows nothing more.
            world.Seconds(1);
            c.Press("ButtonWatch");
            c.Press("ButtonNoThanks");
            EXPECT_EQ(video.shown, 1);
            EXPECT_FALSE(c.On("Stage/WaitForJudges"));
            video.finish(k.outcome == 1);
        }
        EXPECT_EQ(Contest::videoWatched, k.outcome == 1);
        EXPECT_TRUE(c.On("Stage/WaitForJudges"));
        world.Seconds(1.3f);
        EXPECT_FALSE(c.On("Canvas/PopUpDialog"));
        world.Seconds(2);
        EXPECT_EQ(c.YouSlot(), k.place);
        EXPECT_FALSE(Contest::videoWatched);
    }
}

// The shipped contest on the game's own rewarded ad: the intro's ads manager over the recording ad SDK.
struct ContestWithAds : ShippedContest {
    const std::string unit = world.settings.adUnits.rewarded;
    explicit ContestWithAds(bool videoReady) : ShippedContest(false) {
        Contest::rewardedVideo = DefaultRewardedVideo();
        world.BootIntroWithAds();
        if (videoReady) world.ads->rewardedReady.insert(unit);
        world.ads->calls.clear();
        Start();
        random.next = {kSecondPlace};  // second with the normal odds, first after a video
    }
};

TEST(ContestRewardedAd, TheOfferIsMadeOnlyWhenTheAdsManagerHasAVideoReady) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        ContestWithAds c(ready);
        EXPECT_EQ(Contest::videoReady, ready);
        EXPECT_EQ(c.world.ads->Count("IsRewardedAdReady " + c.unit), 1);
        c.world.Seconds(2.05f);
        EXPECT_EQ(c.On("Canvas/PopUpDialog"), ready);
        EXPECT_EQ(c.On("Stage/WaitForJudges"), !ready);
    }
}

// Watching shows the rewarded ad; only an ad that ran to its end and granted its reward buys the better
// odds. Either way the contest goes on to the judges once the ad is gone.
TEST(ContestRewardedAd, AGrantedRewardBuysTheBetterOddsAndAnyOtherEndGoesOnWithTheNormalOnes) {
    enum class End { Granted, ClosedEarly, FailedToShow };
    struct Case {
        const char* what;
        End end;
        int place;
    } cases[] = {{"granted", End::Granted, 1},
                 {"closed early", End::ClosedEarly, 2},
                 {"failed to show", End::FailedToShow, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ContestWithAds c(true);
        c.world.Seconds(2.05f);
        ASSERT_TRUE(c.On("Canvas/PopUpDialog"));
        c.Press("ButtonWatch");
        EXPECT_EQ(c.world.ads->CountPrefix("ShowRewardedAd " + c.unit), 1);
        c.world.Seconds(1);
        EXPECT_FALSE(c.On("Stage/WaitForJudges"));  // the ad is up

        auto& events = c.world.ads->rewarded;
        switch (k.end) {
            case End::Granted:
                c.world.ads->Fire(events.receivedReward, c.unit, AdReward{"coins", 1}, AdInfo{});
                c.world.ads->Fire(events.hidden, c.unit, AdInfo{});
                break;
            case End::ClosedEarly:
                c.world.ads->Fire(events.hidden, c.unit, AdInfo{});
                break;
            case End::FailedToShow:
                c.world.ads->Fire(events.displayFailed, c.unit, AdErrorInfo{-1, "failed"}, AdInfo{});
                break;
        }
        c.world.Frames(2);
        EXPECT_EQ(Contest::videoWatched, k.end == End::Granted);
        EXPECT_TRUE(c.On("Stage/WaitForJudges"));
        c.world.Seconds(1.3f);
        EXPECT_FALSE(c.On("Canvas/PopUpDialog"));
        c.world.Seconds(3.5f);
        EXPECT_EQ(c.YouSlot(), k.place);
        for (auto& l : c.world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
    }
}

// A contest started on its own has no ads manager to ask: no offer, and the judges come as usual.
TEST(ContestRewardedAd, WithoutAnAdsManagerNoVideoIsOffered) {
    TestWorld world;
    world.Load("Contest");
    EXPECT_FALSE(Contest::videoReady);
    world.Seconds(2.05f);
    EXPECT_TRUE(world.At("Stage/WaitForJudges").activeSelf());
    for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
}

std::vector<std::string> Names(const std::vector<const SpriteAsset*>& list) {
    std::vector<std::string> out;
    for (auto* s : list) out.push_back(s ? s->name : "");
    return out;
}

TEST(ContestContent, TheListsAreTheWardrobesAndLongEnough) {
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/wardrobe.json");
    json w = json::parse(in);
    auto list = [&](const std::string& category, const std::string& slot) {
        for (auto& c : w["categories"])
            if (c["category"] == category) return c[slot].get<std::vector<std::string>>();
        throw std::runtime_error("no category " + category);
    };
    TestWorld world;
    world.Load("Contest");
    Contest& c = *world.At("Canvas/Bg").Get<Contest>();
    EXPECT_EQ(Names(c.FrontHear), list("hair", "frontHair"));
    EXPECT_EQ(Names(c.BackHear), list("hair", "backHair"));
    EXPECT_EQ(Names(c.Shirt), list("shirt", "shirt"));
    EXPECT_EQ(Names(c.Pants), list("pants", "pants"));
    EXPECT_EQ(Names(c.Dress), list("dress", "dress"));
    EXPECT_EQ(Names(c.PamPams), list("headWear", "PamPamLeft"));
    EXPECT_EQ(Names(c.LeftSock), list("bag", "sockLeft"));
    EXPECT_EQ(Names(c.RightSock), list("bag", "sockRight"));
    EXPECT_EQ(Names(c.LeftShoe), list("shoes", "shoeLeft"));
    EXPECT_EQ(Names(c.RightShoe), list("shoes", "shoeRight"));
    for (auto* l : {&c.PamPams, &c.LeftSock, &c.RightSock, &c.LeftShoe, &c.RightShoe})
        EXPECT_GE(l->size(), static_cast<size_t>(Contest::kFixedBound));
    EXPECT_GE(c.BackHear.size(), c.FrontHear.size());
    EXPECT_GE(c.RightSock.size(), c.LeftSock.size());
    EXPECT_GE(c.RightShoe.size(), c.LeftShoe.size());
    EXPECT_EQ(c.Bodies.size(), 6u);
}

// The game's own generator, drawing for real, that writes down each whole-number draw: its range and result.
struct RecordingRandom : Random {
    RecordingRandom() : Random(0) {}
    using Random::Range;
    int Range(int minInclusive, int maxExclusive) override {
        const int v = Random::Range(minInclusive, maxExclusive);
        drawn.push_back({maxExclusive - minInclusive, v});
        return v;
    }
    std::vector<std::pair<int, int>> drawn;
};

// Over many seeds the rivals of the shipped contest wear real items only, while every draw keeps its range
// and order, and a number that lands on a real item dresses the rival in that item.
TEST(ContestContent, RivalsNeverWearTheEmptyItemAndTheirDrawsStayAsTheyWere) {
    TestWorld world;
    world.Load("Contest");
    RecordingRandom random;
    world.engine().services().random = &random;
    Contest& c = *world.At("Canvas/Bg").Get<Contest>();
    ASSERT_NE(c.EmptyItem, nullptr);
    ASSERT_EQ(c.LeftSock.back(), c.EmptyItem);  // so a draw over the whole sock list can land on it
    auto size = [](const Contest::SpriteList& l) { return static_cast<int>(l.size()); };
    // The rivals' slots for each place, and their shoe and sock bounds (0: the list's length).
    struct Rival {
        int slot, shoes, socks;
    };
    const std::vector<std::vector<Rival>> rivals = {
        {{2, 0, 0}, {3, 0, 16}}, {{1, 0, 16}, {3, 16, 16}}, {{2, 0, 16}, {1, 0, 16}}};
    int landed = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        random.Reseed(seed);
        random.drawn.clear();
        c.GenerateLeaderBoard();
        const int place = c.PlaceDrawn();
        ASSERT_GE(random.drawn.size(), 18u);
        for (size_t r = 0; r < 2; ++r) {
            const Rival& rival = rivals[static_cast<size_t>(place - 1)][r];
            const auto* d = &random.drawn[r * 8];
            const std::vector<int> bounds = {2,
                                             size(c.FrontHear),
                                             size(c.Pants),
                                             rival.shoes ? rival.shoes : size(c.LeftShoe),
                                             size(c.Shirt),
                                             size(c.Dress),
                                             rival.socks ? rival.socks : size(c.LeftSock),
                                             16};
            for (size_t i = 0; i < bounds.size(); ++i) ASSERT_EQ(d[i].first, bounds[i]) << "draw " << i;
            const std::string figure = "Stage/PrincessHolder/Figure" + std::to_string(rival.slot) + "/";
            for (auto& part : world.At(figure).children())
                if (Image* image = part->Get<Image>()) {
                    EXPECT_NE(image->sprite, c.EmptyItem) << figure << part->name();
                }
            // What the draws landed on, where that is a real item.
            const struct {
                const char* part;
                const Contest::SpriteList& list;
                int number;
            } worn[] = {{"FrontHair", c.FrontHear, d[1].second}, {"Pants", c.Pants, d[2].second},
                        {"ShoeLeft", c.LeftShoe, d[3].second},   {"Shirt", c.Shirt, d[4].second},
                        {"Dress", c.Dress, d[5].second},         {"SockLeft", c.LeftSock, d[6].second},
                        {"PamPamLeft", c.PamPams, d[7].second}};
            for (const auto& w : worn) {
                const SpriteAsset* item = w.list.at(static_cast<size_t>(w.number));
                if (item == c.EmptyItem)
                    ++landed;
                else
                    EXPECT_EQ(world.At(figure + w.part).Get<Image>()->sprite, item) << w.part;
            }
        }
        EXPECT_EQ(random.drawn[16].first, 15);
        EXPECT_EQ(random.drawn[17].first, 15);
    }
    EXPECT_GT(landed, 0) << "no draw landed on the empty item: the seeds do not show the case";
}

// A player's way in: she finishes her look in "BoySelection" and goes on. The judges come, their animation
// builds the leaderboard, her girl stands on it in her look with "YOU" under her, and the button under the
// podium leads back to the main menu.
TEST(ContestThroughTheDriver, FromBoySelectionToTheLeaderBoardAndBackToMain) {
    testing::TempDir data;
    std::string script =
        "wait 1.5\n"
        "call Canvas MenuManager ChangeCurrentHair 3\n"
        "call Canvas MenuManager ChangeCurrentDress 5\n"
        "call Canvas MenuManager ChangeActiveDress true\n"
        "call Canvas MenuManager ChangeCurrentShoes 7\n"
        "tap Canvas/NextButton\n"
        "until-scene Contest 5\n"
        "wait 1\n"
        "dump Stage/WaitForJudges\n"
        "wait 1.5\n"
        "dump Stage/WaitForJudges\n"
        "dump Stage/PrincessHolder\n"
        "wait 4\n"
        "dump Stage/PrincessHolder\n";
    for (int k = 1; k <= 3; ++k) {
        const std::string figure = "Stage/PrincessHolder/Figure" + std::to_string(k);
        script += "dump Name" + std::to_string(k) + "Holder/Text Text\n";
        for (const char* part : {"FrontHair", "Dress", "ShoeLeft", "Body"})
            script += "dump " + figure + "/" + part + " Image\n";
    }
    script += "tap Canvas/NextScene\nuntil-scene Main 5\nscene\n";
    auto run = testing::RunDriver(script, data.path(), {"--scene", "BoySelection", "--fixed-dt", "0.05"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json.size(), 4u + 3u * 5u + 1u) << run.out;
    EXPECT_FALSE(run.json[0]["activeSelf"]);  // the judges come after two seconds
    EXPECT_TRUE(run.json[1]["activeSelf"]);
    EXPECT_FALSE(run.json[2]["activeSelf"]);  // and score for a few more
    EXPECT_TRUE(run.json[3]["activeSelf"]);
    auto field = [](const json& dump, const char* cls, const char* name) {
        for (auto& c : dump["components"])
            if (c["class"] == cls) return c["fields"][name];
        return json();
    };
    int you = 0;
    std::set<std::string> bodies;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        const json* d = &run.json[4 + (k - 1) * 5];
        const std::string name = field(d[0], "Text", "text");
        bodies.insert(field(d[4], "Image", "sprite").get<std::string>());
        if (name != "YOU") {
            EXPECT_TRUE(IsGirlName(name)) << name;
            continue;
        }
        EXPECT_EQ(you, 0) << "\"YOU\" twice";
        you = k;
        EXPECT_EQ(field(d[1], "Image", "sprite"), "items/hair_front_03");
        EXPECT_EQ(field(d[2], "Image", "sprite"), "items/dress_05");
        EXPECT_TRUE(d[2]["activeSelf"]);
        EXPECT_EQ(field(d[3], "Image", "sprite"), "items/shoe_left_07");
        EXPECT_EQ(field(d[4], "Image", "sprite"), "girls/body_0");
    }
    EXPECT_NE(you, 0) << "no \"YOU\" on the leaderboard";
    EXPECT_EQ(bodies.size(), 3u);
    EXPECT_EQ(run.json.back()["scene"], "Main");
    for (auto& l : run.LogLines()) {
        // The scene starts on its own, without the intro's ads manager: the NEXT button's interstitial has
        // nobody to show it.
        if (l.rfind("Failure in MenuManager.ShowInterstitial:", 0) == 0) continue;
        EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace velmora
