// The prince display of "BoySelection": which prince shows, his background, and the hearts.
#include <gtest/gtest.h>

#include "dressup/particle_scaler.h"
#include "platform/os/random.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "shell/shell_world.h"

namespace velmora {
namespace {

using testing::Menus;
using testing::TestWorld;

// The position of a child under this object is the number ChangePrince takes for it.
const std::string kPrinces = "Canvas/Panel/Bg/Prince";

// Gives one flag per prince in child order, read from each child's own active flag, so comparing
// the whole vector also catches a second prince left on.
std::vector<bool> PrincesShown(TestWorld& world) {
    std::vector<bool> on;
    for (auto& c : world.At(kPrinces).children()) on.push_back(c->activeSelf());
    return on;
}

// The seed goes into the world when the fixture is constructed, before SetUp loads the scene;
// Hearts passes its own seed this way, and the other tests take 1.
struct PrinceDisplay : ::testing::Test {
    explicit PrinceDisplay(uint64_t seed = 1) : world({.seed = seed}) {}
    TestWorld world;
    void SetUp() override {
        world.Load("BoySelection");
        world.Seconds(1);
    }
    MenuManager& menus() { return Menus(world); }
    bool Failed() {
        // Looks for the prefix through the whole log, so it tells that something failed during the
        // test, not which call did.
        for (auto& l : world.logLines())
            if (l.rfind("Failure", 0) == 0) return true;
        return false;
    }
};

TEST_F(PrinceDisplay, ChangePrinceShowsOnlyTheChosenOne) {
    ASSERT_GE(world.At(kPrinces).childCount(), 3u);
    std::vector<bool> expected(world.At(kPrinces).childCount(), false);
    expected[0] = true;
    EXPECT_EQ(PrincesShown(world), expected);
    // The walk goes down as well as up, and the repeated 1 checks that choosing the prince already
    // shown leaves him on.
    for (int k : {2, 1, 1, 0, 3}) {
        menus().ChangePrince(k);
        std::fill(expected.begin(), expected.end(), false);
        expected[static_cast<size_t>(k)] = true;
        EXPECT_EQ(PrincesShown(world), expected) << k;
    }
    EXPECT_FALSE(Failed());
}

TEST_F(PrinceDisplay, ANumberWithNoPrinceIsRefusedAndTheDisplayKeepsItsPrince) {
    menus().ChangePrince(1);
    // With four princes the valid numbers are 0 to 3, so 4 is the first one past the end.
    for (int bad : {4, -1, 99}) {
        world.engine().Guard("test", [&] { menus().ChangePrince(bad); });
        EXPECT_EQ(PrincesShown(world), (std::vector<bool>{false, true, false, false})) << bad;
    }
    EXPECT_TRUE(Failed());
    menus().ChangePrince(2);  // and the next change still works
    EXPECT_EQ(PrincesShown(world), (std::vector<bool>{false, false, true, false}));
}

TEST_F(PrinceDisplay, TheBackgroundGoesToTheSecondTheThirdAndBackToTheFirst) {
    Image& bg = *world.At("Canvas/Panel/Bg/BgImage").Get<Image>();
    const auto& backgrounds = menus().PrinceBG;
    ASSERT_GE(backgrounds.size(), 3u);
    EXPECT_EQ(bg.sprite, backgrounds[0]);
    // From index 0 the walk is 1, 2, 0, 1: the last step shows that the cycle goes on after the
    // wrap.
    for (size_t expected : {1u, 2u, 0u, 1u}) {
        menus().ChangePrinceBG();
        EXPECT_EQ(bg.sprite, backgrounds[expected]);
    }
}

TEST_F(PrinceDisplay, TheButtonsReachTheDisplay) {
    testing::Tap(world, "Canvas/PrinceMenu/PrinceButton2");
    EXPECT_EQ(PrincesShown(world), (std::vector<bool>{false, false, true, false}));
    testing::Tap(world, "Canvas/PrinceMenu/BackgroundButton");
    EXPECT_EQ(world.At("Canvas/Panel/Bg/BgImage").Get<Image>()->sprite, menus().PrinceBG[1]);
    testing::Tap(world, "Canvas/PrinceMenu/HeartsButton");
    EXPECT_TRUE(world.At("Canvas/HeartsParticles").Get<ParticleSystem>()->isPlaying());
    EXPECT_FALSE(Failed());
}

// The hearts' texture is the generator's next draw of 0 to 3: a seed whose second and third draws differ
// shows whether a dropped request drew one.
uint64_t SeedWithDistinctDraws() {
    // Range leaves out its upper bound, so a draw is 0 to 3. Draws of 2, 1, 1 are passed over,
    // because a wasted second draw would still give texture 1; draws of 2, 1, 3 are accepted.
    for (uint64_t seed = 1;; ++seed) {
        Random r(seed);
        r.Range(0, 4);
        int second = r.Range(0, 4), third = r.Range(0, 4);
        if (second != third) return seed;
    }
}

struct Hearts : PrinceDisplay {
    Hearts() : PrinceDisplay(SeedWithDistinctDraws()) {}
    // Take one draw from it for each effect that should start, and none for a dropped request, or
    // the two sequences fall out of step.
    Random expected{SeedWithDistinctDraws()};  // the same draws as the game's generator
    ParticleSystem& particles() { return *world.At("Canvas/HeartsParticles").Get<ParticleSystem>(); }
    const SpriteAsset* Texture(int k) {
        return world.At("Canvas/HeartsParticles")
            .Get<ImageHolderForParticles>()
            ->ImagesForParticle.at(static_cast<size_t>(k));
    }
};

TEST_F(Hearts, OneEffectAtATimeForFiveSecondsThenAFreshTexture) {
    ASSERT_EQ(world.At("Canvas/HeartsParticles").Get<ImageHolderForParticles>()->ImagesForParticle.size(),
              4u);
    EXPECT_FALSE(particles().isPlaying());
    const SpriteAsset* first = Texture(expected.Range(0, 4));
    menus().ParticlesPrinceOn();
    EXPECT_TRUE(particles().isPlaying());
    EXPECT_EQ(particles().texture, first);

    world.Seconds(2);
    menus().ParticlesPrinceOn();  // dropped: one effect runs, and it ends five seconds after it began
    EXPECT_EQ(particles().texture, first);
    // This makes 4.9 seconds since the first request, and the next step makes 5.1. Had the dropped
    // request restarted the wait, the hearts would play until 7.
    world.Seconds(2.9f);
    EXPECT_TRUE(particles().isPlaying());
    world.Seconds(0.2f);
    EXPECT_FALSE(particles().isPlaying());

    // This is the second draw here, so it matches the game's only if the dropped request took
    // none.
    const SpriteAsset* second = Texture(expected.Range(0, 4));
    menus().ParticlesPrinceOn();
    EXPECT_TRUE(particles().isPlaying());
    EXPECT_EQ(particles().texture, second);
}

TEST_F(Hearts, TheirFiveSecondsStandStillWhileTimeDoes) {
    menus().ParticlesPrinceOn();
    world.engine().time().timeScale = 0;
    // Eight seconds is longer than the effect's five, so a wait that ignored timeScale would have
    // ended here. After the restart nearly the full five are still to run, hence 5.1.
    world.Seconds(8);
    EXPECT_TRUE(particles().isPlaying());
    world.engine().time().timeScale = 1;
    world.Seconds(5.1f);
    EXPECT_FALSE(particles().isPlaying());
}

}  // namespace
}  // namespace velmora
