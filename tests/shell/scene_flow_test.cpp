// The chain of scenes: the splash's launch count and stars, the scene numbers, the transition's wait.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "core/global_variables.h"
#include "platform/storage/preference_store.h"
#include "shell/loading.h"
#include "shell/shell_world.h"
#include "shell/splash_scene.h"

namespace velmora {
namespace {

using testing::RunUntilScene;
using testing::TestWorld;

struct SplashRun {
    std::vector<double> starLitAt;  // game time of the frame in which each star came on
    double loadRequestedAt = -1;    // game time of the frame that asked for "Main"
    int starsLit = 0;
};

// Runs the splash frame by frame until "Main" has loaded.
SplashRun RunSplash(TestWorld& world, float dt) {
    SplashRun run;
    world.Load("Splash");
    GameObject* holder = &world.At("ProgressBar/StarsHolder");
    const size_t stars = holder->childCount();
    run.starLitAt.assign(stars, -1);
    double previous = world.engine().time().time;
    for (int frame = 0; frame < 1000; ++frame) {
        world.Frames(1, dt);
        if (world.engine().CurrentSceneName() == "Main") {
            // An asynchronous load takes effect at the end of the frame after the one that asked for it.
            run.loadRequestedAt = previous;
            break;
        }
        previous = world.engine().time().time;
        for (size_t i = 0; i < stars; ++i)
            if (run.starLitAt[i] < 0 && holder->child(i)->activeSelf()) run.starLitAt[i] = previous;
    }
    for (double t : run.starLitAt) run.starsLit += t >= 0;
    return run;
}

TEST(Splash, LightsSixteenStarsOneEveryTwentiethAndLoadsMainThreeQuartersOfASecondAfterTheLast) {
    const float dt = 0.01f;
    TestWorld world;
    SplashRun run = RunSplash(world, dt);
    ASSERT_EQ(run.starLitAt.size(), 16u);
    EXPECT_EQ(run.starsLit, 16);
    ASSERT_GE(run.loadRequestedAt, 0) << "Main never loaded";
    for (size_t i = 1; i < run.starLitAt.size(); ++i) {
        double gap = run.starLitAt[i] - run.starLitAt[i - 1];
        EXPECT_GE(gap, 0.05 - 1e-6) << "star " << i;
        EXPECT_LT(gap, 0.05 + dt + 1e-6) << "star " << i;
    }
    // The last star's own wait, four silent steps and the half-second pause: six waits, each ending on
    // the first frame after its time.
    double tail = run.loadRequestedAt - run.starLitAt.back();
    EXPECT_GE(tail, 0.75 - 1e-6);
    EXPECT_LT(tail, 0.75 + 6 * dt + 1e-6);
}

TEST(Splash, CountsLaunchesAcrossRelaunchesWithoutSavingOnItsOwn) {
    TestWorld world;
    world.Load("Splash");
    world.Frames(1);
    EXPECT_EQ(world.prefs->GetInt(SplashScene::kLaunchCountKey, -1), 1);
    // Written without a save of its own: the file on disk does not hold it yet.
    {
        PreferenceStore onDisk(world.prefs->File(), *world.log_);
        EXPECT_FALSE(onDisk.HasKey(SplashScene::kLaunchCountKey));
    }
    world.Relaunch();  // quitting saves the store
    world.Load("Splash");
    world.Frames(1);
    EXPECT_EQ(world.prefs->GetInt(SplashScene::kLaunchCountKey, -1), 2);
    world.Relaunch();
    world.Load("Splash");
    world.Frames(1);
    EXPECT_EQ(world.prefs->GetInt(SplashScene::kLaunchCountKey, -1), 3);
}

TEST(Splash, AStoredCountGoesUpByOneAndStopsAtTheLargestNumber) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case {
        int stored, counted;
    } cases[] = {{41, 42}, {kLargest - 1, kLargest}, {kLargest, kLargest}};
    for (auto c : cases) {
        TestWorld world;
        world.prefs->SetInt(SplashScene::kLaunchCountKey, c.stored);
        world.Load("Splash");
        world.Frames(1);
        EXPECT_EQ(world.prefs->GetInt(SplashScene::kLaunchCountKey), c.counted) << c.stored;
    }
}

TEST(Intro, OpensTheSplashAfterTheLogo) {
    TestWorld world;
    world.Load("Intro");
    world.Seconds(1);
    EXPECT_EQ(world.engine().CurrentSceneName(), "Intro");
    EXPECT_TRUE(RunUntilScene(world, "Splash", 5));
}

TEST(SceneNumbers, TheTableIsTheSameInBothDirections) {
    const char* expected[] = {"Main", "GirlSelection", "DressUp", "BoySelection", "Contest"};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(Loading::SceneForNumber(n), expected[n]);
    for (int n : {-1, 5, 99}) EXPECT_TRUE(Loading::SceneForNumber(n).empty()) << n;

    // Through the curtain and the transition scene, as a button does it.
    for (bool forward : {true, false}) {
        for (int n = 0; n < 5; ++n) {
            TestWorld world;
            world.Load("Contest");
            world.Frames(2);
            auto& menus = testing::Menus(world);
            if (forward)
                menus.LoadSceneForward(n);
            else
                menus.LoadSceneBackward(n);
            EXPECT_EQ(GlobalVariables::sceneToLoad, n);
            EXPECT_EQ(GlobalVariables::loadSceneForward, forward);
            ASSERT_TRUE(RunUntilScene(world, "LoadingTransition", 3)) << n;
            EXPECT_TRUE(RunUntilScene(world, expected[n], 3)) << n << (forward ? " forward" : " backward");
        }
    }
}

TEST(Transition, WaitsOneSecondOfGameTimeAndStallsWhileTimeStands) {
    TestWorld world;
    GlobalVariables::sceneToLoad = 2;
    world.Load("LoadingTransition");
    world.Frames(1);
    world.engine().time().timeScale = 0;
    world.Seconds(5);
    EXPECT_EQ(world.engine().CurrentSceneName(), "LoadingTransition");
    world.engine().time().timeScale = 1;
    world.Seconds(0.95f);
    EXPECT_EQ(world.engine().CurrentSceneName(), "LoadingTransition");
    world.Seconds(0.1f);
    EXPECT_EQ(world.engine().CurrentSceneName(), "DressUp");
}

TEST(Transition, ANumberWithoutASceneGoesHome) {
    TestWorld world;
    GlobalVariables::sceneToLoad = 7;
    world.Load("LoadingTransition");
    EXPECT_TRUE(RunUntilScene(world, "Main", 2));
    EXPECT_TRUE(world.LogHas("Loading: no scene has the number 7, opening Main"));
}

TEST(Curtain, ClosesBeforeTheLoadAndOpensOverTheNextScene) {
    TestWorld world;
    world.Load("Main");
    world.Frames(2);
    GameObject& curtain = world.At("Canvas/LoadingMenu");
    // The curtain opens over a freshly loaded scene and then switches itself off.
    world.Seconds(1);
    EXPECT_FALSE(curtain.activeSelf());

    testing::Menus(world).LoadSceneForward(1);
    EXPECT_TRUE(curtain.activeSelf());
    EXPECT_EQ(world.At("Canvas/LoadingMenu/AnimationHolder").Get<Animator>()->CurrentState(), "Arrival");
    world.Seconds(0.3f);
    EXPECT_EQ(world.engine().CurrentSceneName(), "Main");  // still closing
    ASSERT_TRUE(RunUntilScene(world, "LoadingTransition", 1));
    ASSERT_TRUE(RunUntilScene(world, "GirlSelection", 2));
    GameObject& next = world.At("Canvas/LoadingMenu");
    EXPECT_TRUE(next.activeSelf());
    EXPECT_EQ(world.At("Canvas/LoadingMenu/AnimationHolder").Get<Animator>()->CurrentState(), "Departing");
    world.Seconds(1);
    EXPECT_FALSE(world.At("Canvas/LoadingMenu").activeSelf());
}

TEST(Curtain, StartLoadingClosesWithoutLoading) {
    TestWorld world;
    world.Load("Main");
    world.Seconds(1);
    GlobalVariables::sceneToLoad = 3;
    testing::Menus(world).StartLoading();
    EXPECT_TRUE(world.At("Canvas/LoadingMenu").activeSelf());
    EXPECT_EQ(world.At("Canvas/LoadingMenu/AnimationHolder").Get<Animator>()->CurrentState(), "Arriving");
    world.Seconds(2);
    EXPECT_EQ(world.engine().CurrentSceneName(), "Main");
    EXPECT_EQ(GlobalVariables::sceneToLoad, 3);
}

}  // namespace
}  // namespace velmora
