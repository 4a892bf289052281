// Every shipped scene and shared animator builds without a problem.
#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "support/test_world.h"

namespace velmora {
namespace {

TEST(ShippedContent, EverySceneAndAnimatorBuilds) {
    testing::TestWorld world;
    std::vector<std::string> problems = world.engine().loader().ValidateAll(world.engine());
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
    // The chain's scenes are all there.
    for (const char* scene : {"Intro", "Splash", "Main", "LoadingTransition", "GirlSelection", "DressUp",
                              "BoySelection", "Contest"})
        EXPECT_TRUE(world.engine().HasScene(scene)) << scene;
}

}  // namespace
}  // namespace velmora
