// The rate prompt: when the main menu offers it, across launches on one data folder, and what its stars
// and its decline button do.
#include "shell/rate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/global_variables.h"
#include "platform/content/settings.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/image.h"
#include "shell/menu.h"
#include "shell/shell_world.h"
#include "shell/splash_scene.h"

namespace velmora {
namespace {

using testing::Menus;
using testing::RunUntilScene;
using testing::TestWorld;

constexpr float kDt = 1.f / 20;  // coarse frames keep the walks short; every wait here is a multiple
const std::string kRatePath = "Canvas/PopUps/PopUpRate";

// What the main menu did about the prompt when it opened.
struct Prompt {
    bool shown = false;
    int state = 0;
    int storedLaunches = 0;
    std::vector<std::string> launchLines;  // "appStartedNumber N"
};

// `since`: the log lines to skip (those of earlier launches).
Prompt Look(TestWorld& world, size_t since = 0) {
    Prompt p;
    GameObject& rate = world.At(kRatePath);
    p.shown = rate.activeSelf() && rate.Get<Menu>()->IsOpen();
    p.state = MenuManager::popupType;
    p.storedLaunches = world.prefs->GetInt(SplashScene::kLaunchCountKey, -1);
    const std::vector<std::string> lines = world.logLines();
    for (size_t i = since; i < lines.size(); ++i)
        if (lines[i].rfind("appStartedNumber ", 0) == 0) p.launchLines.push_back(lines[i]);
    return p;
}

void Walk(TestWorld& world, int scene, const std::string& name, bool forward) {
    if (forward)
        Menus(world).LoadSceneForward(scene);
    else
        Menus(world).LoadSceneBackward(scene);
    ASSERT_TRUE(RunUntilScene(world, name, 5, kDt)) << name;
    world.Seconds(1, kDt);
}

// From the intro to the main menu, as the app starts.
void LaunchForTheRate(TestWorld& world) {
    world.Load("Intro");
    ASSERT_TRUE(RunUntilScene(world, "Main", 10, kDt));
    world.Seconds(1, kDt);
}

// Away to the girls and back to the main menu, in the same run.
void ComeBack(TestWorld& world) {
    Walk(world, 1, "GirlSelection", true);
    Walk(world, 0, "Main", false);
}

int StoredOnDisk(TestWorld& world, const std::string& key) {
    std::ifstream in(world.data.path() / "prefs.json");
    auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains(key) ? j[key]["int"].get<int>() : -1;
}

TEST(RateTrigger, TheSixthLaunchOffersThePromptOnAReturnToMainAndCountingStartsOver) {
    TestWorld world;
    for (int launch = 1; launch <= 7; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        if (launch > 1) world.Relaunch();
        const size_t since = world.logLines().size();
        LaunchForTheRate(world);
        // The first visit right after the splash never asks.
        Prompt first = Look(world, since);
        const int counted = launch <= 6 ? launch : launch - 6;
        // (The third launch's special offer opens by itself, with its own state.)
        const int quiet = counted == 3 ? MenuManager::kSpecialOfferOpen : 1;
        EXPECT_FALSE(first.shown);
        EXPECT_EQ(first.state, quiet);
        EXPECT_TRUE(first.launchLines.empty());

        ComeBack(world);
        Prompt back = Look(world, since);
        ASSERT_EQ(back.launchLines.size(), 1u);
        EXPECT_EQ(back.launchLines[0], "appStartedNumber " + std::to_string(counted));
        if (launch == 6) {
            EXPECT_TRUE(back.shown);
            EXPECT_EQ(back.state, MenuManager::kRatePromptOpen);
            EXPECT_EQ(back.storedLaunches, 0);
            EXPECT_EQ(StoredOnDisk(world, SplashScene::kLaunchCountKey), 0);  // saved at once
            EXPECT_EQ(Rate::appStartedNumber, 0);
            // Closed with the back key: not answered, so it comes back after six more launches.
            world.engine().Step(kDt, {}, true);
            world.Seconds(1.5f, kDt);
        } else {
            EXPECT_FALSE(back.shown);
            EXPECT_EQ(back.state, quiet);
            EXPECT_EQ(back.storedLaunches, counted);
            EXPECT_EQ(Rate::appStartedNumber, counted);
        }
        EXPECT_FALSE(world.prefs->HasKey(Rate::kAlreadyRatedKey));
    }
}

TEST(RateTrigger, DecidesFromTheStoredCountAndAnswerOnAReturnToMain) {
    struct Case {
        int launches;  // stored "appStartedNumber"; -1: none
        int answered;  // stored "alreadyRated"; -1: none
        bool offered;
        bool countRead;  // the count was read and logged
    } cases[] = {
        {9, -1, true, true},  // never reset because the player never came back: fires as 6 does
        {6, 0, true, true},    {5, -1, false, true},
        {-1, -1, false, true}, {6, 1, false, false},  // answered: the prompt never comes back
        {40, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.launches) + " launches, answered " + std::to_string(c.answered));
        TestWorld world;
        if (c.launches >= 0) world.prefs->SetInt(SplashScene::kLaunchCountKey, c.launches);
        if (c.answered >= 0) world.prefs->SetInt(Rate::kAlreadyRatedKey, c.answered);
        world.Load("Main");
        world.Seconds(1, kDt);
        EXPECT_FALSE(Look(world).shown);
        ComeBack(world);
        Prompt p = Look(world);
        EXPECT_EQ(p.shown, c.offered);
        EXPECT_EQ(p.state, c.offered ? 4 : 1);
        EXPECT_EQ(Rate::alreadyRated, c.answered < 0 ? 0 : c.answered);
        if (c.countRead) {
            ASSERT_EQ(p.launchLines.size(), 1u);
            EXPECT_EQ(p.launchLines[0], "appStartedNumber " + std::to_string(std::max(c.launches, 0)));
        } else {
            EXPECT_TRUE(p.launchLines.empty());
        }
        EXPECT_EQ(p.storedLaunches, c.offered ? 0 : c.launches);
    }
}

// A prompt on screen in a fresh main menu, its Rate component past its first frame.
struct RatePrompt {
    TestWorld world;
    GameObject* rate = nullptr;
    RatePrompt() {
        world.Load("Main");
        world.Seconds(1);
        rate = &world.At(kRatePath);
        Menus(world).ShowPopUpMenu(rate);
        world.Seconds(0.5f);
    }
    Rate& prompt() { return *rate->Get<Rate>(); }
    bool Open() { return rate->activeSelf() && rate->Get<Menu>()->IsOpen(); }
    // Star i lit: bit i - 1.
    int Lit() {
        int lit = 0;
        for (int star = 1; star <= Rate::kStarCount; ++star)
            if (world.At("Canvas/PopUps/" + Rate::StarPath(star)).Get<Image>()->enabled())
                lit |= 1 << (star - 1);
        return lit;
    }
    void Press(int star) {
        testing::Tap(world, kRatePath + "/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" +
                                std::to_string(star));
    }
};

TEST(RateStars, LightUpToThePressedOneAndOnlyFourAndFiveOpenTheStorePage) {
    for (int star = 1; star <= 5; ++star) {
        SCOPED_TRACE("star " + std::to_string(star));
        RatePrompt r;
        EXPECT_EQ(r.Lit(), 0);
        EXPECT_EQ(StoredOnDisk(r.world, Rate::kAlreadyRatedKey), -1);
        r.Press(star);
        // The answer is kept, and saved, as soon as the star is pressed.
        EXPECT_EQ(r.world.prefs->GetInt(Rate::kAlreadyRatedKey, 0), 1);
        EXPECT_EQ(StoredOnDisk(r.world, Rate::kAlreadyRatedKey), 1);
        EXPECT_EQ(r.Lit(), (1 << star) - 1);
        if (star >= 4) {
            ASSERT_EQ(r.world.device.openedUrls.size(), 1u);
            EXPECT_EQ(r.world.device.openedUrls[0], r.world.settings.storeUrl);
        } else {
            EXPECT_TRUE(r.world.device.openedUrls.empty());
        }
        // The prompt stays half a second, then closes by its animation.
        r.world.Seconds(0.4f);
        EXPECT_TRUE(r.Open());
        r.world.Seconds(0.2f);
        EXPECT_FALSE(r.rate->Get<Menu>()->IsOpen());
        r.world.Seconds(1.3f);
        EXPECT_FALSE(r.rate->activeSelf());
        EXPECT_EQ(Rate::alreadyRated, 1);
        EXPECT_EQ(MenuManager::popupType, 1);  // its own buttons leave the back-key state alone
        EXPECT_EQ(r.world.device.openedUrls.size(), star >= 4 ? 1u : 0u);
        for (auto& l : r.world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
    }
}

TEST(RateStars, TheFirstStarPressedIsTheAnswer) {
    RatePrompt r;
    r.Press(5);
    r.Press(2);
    r.prompt().RateClicked(4);
    EXPECT_EQ(r.Lit(), 0b11111);
    EXPECT_EQ(r.world.device.openedUrls.size(), 1u);
    r.world.Seconds(2);
    EXPECT_EQ(r.world.device.openedUrls.size(), 1u);
    EXPECT_FALSE(r.rate->activeSelf());
}

TEST(RateStars, ANumberWithNoStarKeepsTheAnswerAndLeavesThePromptOpen) {
    for (int number : {0, 6, -3}) {
        SCOPED_TRACE(number);
        RatePrompt r;
        r.prompt().RateClicked(number);
        r.world.Seconds(2);
        EXPECT_EQ(r.Lit(), 0);
        EXPECT_TRUE(r.Open());
        EXPECT_TRUE(r.world.device.openedUrls.empty());
        EXPECT_EQ(StoredOnDisk(r.world, Rate::kAlreadyRatedKey), 1);
    }
}

TEST(RateDecline, ClosesAtOnceAndThePromptNeverComesBack) {
    RatePrompt r;
    testing::Tap(r.world, kRatePath + "/AnimationHolder/Body/ButtonNoThanks");
    EXPECT_FALSE(r.rate->Get<Menu>()->IsOpen());  // its closing animation starts at once
    EXPECT_EQ(StoredOnDisk(r.world, Rate::kAlreadyRatedKey), 1);
    r.world.Seconds(1.3f);
    EXPECT_FALSE(r.rate->activeSelf());
    EXPECT_TRUE(r.world.device.openedUrls.empty());

    // Many launches later the main menu still does not ask.
    TestWorld& world = r.world;
    world.Relaunch();
    world.prefs->SetInt(SplashScene::kLaunchCountKey, 12);
    world.Load("Main");
    world.Seconds(1, kDt);
    ComeBack(world);
    EXPECT_FALSE(Look(world).shown);
    EXPECT_EQ(world.prefs->GetInt(SplashScene::kLaunchCountKey, 0), 12);
}

// Only a web address leaves the app: the settings give the store page, and a desktop device opens only
// well-formed http and https addresses.
TEST(RatePromptContent, TheStorePageComesFromTheSettings) {
    TestWorld world;
    world.Load("Main");
    world.Seconds(1);
    GameObject& rate = world.At(kRatePath);
    Menus(world).ShowPopUpMenu(&rate);
    world.Frames(2);
    ASSERT_FALSE(world.settings.storeUrl.empty());
    EXPECT_EQ(rate.Get<Rate>()->rateUrlAndroid, world.settings.storeUrl);
    // Content cannot name another address.
    const FieldInfo* field = world.registry.Find(Rate::kTypeName)->FindField("rateUrlAndroid");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->settable);
}

}  // namespace
}  // namespace velmora
