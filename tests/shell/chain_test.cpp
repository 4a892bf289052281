// The whole chain as a player walks it: intro, splash, the main menu, every menu scene and home again,
// pressing the scenes' own buttons. Also through the headless driver, across two launches.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/shell_world.h"
#include "shell/splash_scene.h"
#include "support/driver_run.h"

namespace velmora {
namespace {

using testing::ButtonCalling;
using testing::RunUntilScene;
using testing::TestWorld;

void ExpectNoFailures(TestWorld& world) {
    for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
}

// Presses the scene's button that changes to the scene number (or calls the manager when the scene has
// another way there, such as a carousel), then waits for the scene.
void GoTo(TestWorld& world, int number, const std::string& scene, bool forward) {
    const char* op = forward ? "LoadSceneForward" : "LoadSceneBackward";
    if (Button* b = ButtonCalling(world, op, number)) {
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().Path();
        b->Click();
    } else if (forward) {
        testing::Menus(world).LoadSceneForward(number);
    } else {
        FAIL() << "no button in " << world.engine().CurrentSceneName() << " calls " << op << "(" << number
               << ")";
    }
    ASSERT_TRUE(RunUntilScene(world, "LoadingTransition", 2)) << "towards " << scene;
    ASSERT_TRUE(RunUntilScene(world, scene, 3)) << scene;
    world.Seconds(1);  // the curtain opens
    ASSERT_FALSE(world.At("Canvas/LoadingMenu").activeSelf()) << scene;
}

TEST(Chain, FromTheIntroThroughEveryMenuSceneAndHome) {
    TestWorld world;
    world.Load("Intro");
    ASSERT_TRUE(RunUntilScene(world, "Splash", 5));
    ASSERT_TRUE(RunUntilScene(world, "Main", 5));
    world.Seconds(1);
    // The play button leads to the girl selection.
    ASSERT_NE(ButtonCalling(world, "LoadSceneForward", 1), nullptr);
    GoTo(world, 1, "GirlSelection", true);
    GoTo(world, 2, "DressUp", true);
    GoTo(world, 3, "BoySelection", true);
    GoTo(world, 4, "Contest", true);
    GoTo(world, 0, "Main", false);
    // The survivors are still there.
    EXPECT_NE(world.engine().Find("GlobalVariables"), nullptr);
    EXPECT_NE(world.engine().Find("SoundManager"), nullptr);
    ExpectNoFailures(world);
}

TEST(Chain, EveryMenuSceneHasAWayBackToMain) {
    for (const char* scene : {"GirlSelection", "DressUp", "BoySelection", "Contest"}) {
        TestWorld world;
        world.Load(scene);
        world.Seconds(1);
        GoTo(world, 0, "Main", false);
        ExpectNoFailures(world);
    }
}

// Twentieth-of-a-second frames keep the runs short; the waits only end a little later.
const std::vector<std::string> kCoarseFrames = {"--fixed-dt", "0.05"};

TEST(ChainThroughTheDriver, TwoLaunchesCountTwoAndThePlayButtonLeadsOn) {
    testing::TempDir data;
    const std::string script =
        "until-scene Main 10\n"
        "wait 1\n"
        "prefs\n"
        "tap Canvas/MainMenu/PlayButton\n"
        "until-scene GirlSelection 5\n"
        "scene\n";
    auto first = testing::RunDriver(script, data.path(), kCoarseFrames);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.json.size(), 2u) << first.out;
    EXPECT_EQ(first.json[0][SplashScene::kLaunchCountKey]["int"], 1);
    EXPECT_EQ(first.json[1]["scene"], "GirlSelection");

    auto second = testing::RunDriver(script, data.path(), kCoarseFrames);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(second.json.size(), 2u) << second.out;
    EXPECT_EQ(second.json[0][SplashScene::kLaunchCountKey]["int"], 2);
}

TEST(ChainThroughTheDriver, TheSoundSwitchHoldsAcrossLaunches) {
    testing::TempDir data;
    auto off = testing::RunDriver(
        "until-scene Main 10\nwait 1\ntap Canvas/MainMenu/SoundButton\nstatics SoundManager\n", data.path(),
        kCoarseFrames);
    ASSERT_EQ(off.exitCode, 0) << off.err;
    ASSERT_EQ(off.json.size(), 1u) << off.out;
    EXPECT_EQ(off.json[0]["statics"]["soundOn"], 0);
    auto next = testing::RunDriver(
        "until-scene Main 10\nwait 1\nstatics SoundManager\ndump Canvas/MainMenu/SoundButton/Icon Image\n",
        data.path(), kCoarseFrames);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    ASSERT_EQ(next.json.size(), 2u) << next.out;
    EXPECT_EQ(next.json[0]["statics"]["soundOn"], 0);
    EXPECT_EQ(next.json[1]["components"][0]["fields"]["sprite"], "ui/icon_sound_off");
}

// The special offer comes back on the third launch by activation rather than through ShowPopUpMenu; its
// close button still plays the closing animation before the pop-up goes off.
TEST(ChainThroughTheDriver, TheThirdLaunchsSpecialOfferClosesByAnimation) {
    testing::TempDir data;
    {
        std::ofstream prefs(data.path() / "prefs.json");
        prefs << R"({"appStartedNumber": {"int": 2}})";
    }
    const std::string offer = "Canvas/PopUps/PopUpSpecialOffer";
    std::string script = "until-scene Main 10\nwait 1\n";
    script += "dump " + offer + " CanvasGroup\n";
    script += "tap " + offer + "/AnimationHolder/Body/ButtonClose\nframes 2\n";
    script += "dump " + offer + " CanvasGroup\n";
    script += "wait 1.3\ndump " + offer + "\n";
    auto run = testing::RunDriver(script, data.path(), kCoarseFrames);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json.size(), 3u) << run.out;
    EXPECT_TRUE(run.json[0]["activeSelf"]);
    EXPECT_EQ(run.json[0]["components"][0]["fields"]["alpha"], 1.0);
    EXPECT_TRUE(run.json[1]["activeSelf"]);
    const double closing = run.json[1]["components"][0]["fields"]["alpha"];
    EXPECT_GT(closing, 0.0);
    EXPECT_LT(closing, 1.0);
    EXPECT_FALSE(run.json[2]["activeSelf"]);
}

// While the curtain comes down the buttons below it are still uncovered: a second press of the play button
// must not play "Arrival" again and throw the curtain back up to the top.
TEST(ChainThroughTheDriver, ASecondPressWhileTheCurtainClosesLeavesItClosing) {
    testing::TempDir data;
    const std::string script =
        "wait 1\n"
        "tap Canvas/MainMenu/PlayButton\nframes 3\n"
        "dump Canvas/LoadingMenu/AnimationHolder/Curtain\n"
        "tap Canvas/MainMenu/PlayButton\nframes 1\n"
        "dump Canvas/LoadingMenu/AnimationHolder/Curtain\n";
    auto run = testing::RunDriver(script, data.path(), {"--scene", "Main", "--fixed-dt", "0.05"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json.size(), 2u) << run.out;
    const double before = run.json[0]["transform"]["localPosition"][1];
    const double after = run.json[1]["transform"]["localPosition"][1];
    EXPECT_LT(before, 1920.0);
    EXPECT_LT(after, before);
}

}  // namespace
}  // namespace velmora
