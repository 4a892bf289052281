// The state handed from scene to scene.
#include "core/global_variables.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace velmora {
namespace {

// The values are changed before the world exists because building the world is what resets them;
// with the order swapped, the checks would read the changed values. Only the five fields set here
// are sure to start out different, so for the rest this shows just the start value.
TEST(GlobalVariables, AFreshStartHasTheStartValues) {
    GlobalVariables::sceneToLoad = 4;
    GlobalVariables::currentDress = 3;
    GlobalVariables::DressActive = false;
    GlobalVariables::appStarted = 9;
    GlobalVariables::loadSceneForward = false;
    // A new run (a registry built after the old values were changed) starts from the real start values.
    testing::TestWorld world;
    using G = GlobalVariables;
    EXPECT_EQ(G::interstitialAppExitID, 8);
    EXPECT_TRUE(G::loadSceneForward);
    EXPECT_EQ(G::applicationID, "");
    EXPECT_EQ(G::sceneToLoad, 0);
    EXPECT_EQ(G::selectedCharacterIndex, 0);
    for (int v : {G::currentHair, G::currentPamPam, G::currentShirt, G::currentPants, G::currentDress,
                  G::currentSocks, G::currentShoes, G::nmbOfIngredientToFill, G::appStarted})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(G::DressActive);
}

// Reading true before the first load shows that loading Intro turned the setting off. Splash is
// loaded second so that the object has a scene change to survive, and it must then belong to the
// surviving scene.
TEST(GlobalVariables, ItsObjectSurvivesSceneLoadsAndTurnsMultiTouchOff) {
    testing::TestWorld world;
    EXPECT_TRUE(world.engine().input().multiTouchEnabled);
    world.Load("Intro");
    EXPECT_FALSE(world.engine().input().multiTouchEnabled);
    world.Load("Splash");
    GameObject* kept = world.engine().Find("GlobalVariables");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->scene(), &world.engine().SurvivingScene());
    ASSERT_NE(kept->Get<GlobalVariables>(), nullptr);
}

TEST(GlobalVariables, ASecondFingerIsNotSeen) {
    testing::TestWorld world;
    world.Load("Intro");
    using P = PointerEvent;
    // No Up event comes between the steps, so finger 1 is still down when finger 2 lands. The
    // position staying at 100,100 rules out both a jump to 900,900 and an average of 500,500.
    world.engine().Step(1.f / 60, {P{P::Type::Down, 1, {100, 100}}});
    world.engine().Step(1.f / 60, {P{P::Type::Down, 2, {900, 900}}});
    EXPECT_EQ(world.engine().input().TouchCount(), 1);
    EXPECT_EQ(world.engine().input().PointerPosition(), (Vec2{100, 100}));
}

}  // namespace
}  // namespace velmora
