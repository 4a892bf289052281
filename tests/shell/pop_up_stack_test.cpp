// Pop-ups open over each other: only the top one shows, so that two title ribbons never lie across each
// other; the one under it comes back as the top one closes, by its button or by the back key.
#include "shell/pop_up_stack.h"

#include <gtest/gtest.h>

#include "platform/text/culture.h"
#include "platform/text/date_time.h"
#include "rewards/daily_rewards.h"
#include "shell/shell_world.h"
#include "shell/splash_scene.h"

namespace velmora {
namespace {

using testing::Menus;
using testing::TestWorld;

struct Stack {
    const char* scene;
    const char* under;  // below "Canvas"
    const char* top;
    const char* closeTop;  // a button below the top pop-up, or nullptr: the back key closes it
};

void PrintTo(const Stack& s, std::ostream* os) {
    *os << s.scene << ": " << s.top << " over " << s.under << ", closed by "
        << (s.closeTop ? s.closeTop : "back");
}

class PopUpsOverEachOther : public ::testing::TestWithParam<Stack> {};

TEST_P(PopUpsOverEachOther, OnlyTheTopOneShowsAndTheOneUnderComesBackWhenItCloses) {
    const Stack& c = GetParam();
    TestWorld world;
    world.Load(c.scene);
    world.Seconds(1);
    GameObject& under = world.At(std::string("Canvas/") + c.under);
    GameObject& top = world.At(std::string("Canvas/") + c.top);
    Menus(world).ShowPopUpMenu(&under);
    world.Seconds(0.5f);
    EXPECT_FALSE(PopUpStack::IsHidden(under));
    // The message pop-up's back-key state over the shop or the dialog.
    MenuManager::popupType =
        std::string(c.under) == "ShopMenu" ? (std::string(c.scene) == "Main" ? 7 : 4) : 5;
    Menus(world).ShowPopUpMenu(&top);
    world.Frames(1);
    EXPECT_TRUE(PopUpStack::IsHidden(under));
    EXPECT_FALSE(PopUpStack::IsHidden(top));
    world.Seconds(0.5f);
    EXPECT_TRUE(PopUpStack::IsHidden(under));

    if (c.closeTop)
        testing::Tap(world, std::string("Canvas/") + c.top + "/" + c.closeTop);
    else
        world.engine().Step(1.f / 60, {}, true);
    world.Frames(1);
    EXPECT_FALSE(PopUpStack::IsHidden(under));
    world.Seconds(1.3f);
    EXPECT_FALSE(top.activeSelf());
    EXPECT_TRUE(under.activeSelf());
    EXPECT_FALSE(PopUpStack::IsHidden(under));
    // What comes back takes presses again: its close button closes it.
    testing::Tap(world, std::string("Canvas/") + c.under + "/AnimationHolder/Body/ButtonClose");
    world.Seconds(1.3f);
    EXPECT_FALSE(under.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PopUpsOverEachOther,
    ::testing::Values(Stack{"DressUp", "ShopMenu", "PopUps/PopUpMessage", "AnimationHolder/Body/ButtonOk"},
                      Stack{"DressUp", "ShopMenu", "PopUps/PopUpMessage", nullptr},
                      Stack{"Main", "ShopMenu", "PopUps/PopUpMessage", "AnimationHolder/Body/ButtonOk"},
                      Stack{"Main", "ShopMenu", "PopUps/PopUpMessage", nullptr},
                      // There the back key closes the dialog first (its state is the dialog's).
                      Stack{"BoySelection", "PopUps/PopUpDialogSavePicture", "PopUps/PopUpMessage",
                            "AnimationHolder/Body/ButtonOk"}),
    [](const ::testing::TestParamInfo<Stack>& p) {
        return std::string(p.param.scene) + (std::string(p.param.under) == "ShopMenu" ? "Shop" : "Dialog") +
               (p.param.closeTop ? "ClosedByOk" : "ClosedByBack");
    });

// Seen through the pointer: while the message is up, a press where the shop's button lies reaches nothing.
TEST(PopUpsOverEachOtherPresses, TheHiddenOneTakesNoPress) {
    TestWorld world;
    world.Load("DressUp");
    world.Seconds(1);
    testing::Tap(world, "Canvas/ShopButton");
    world.Seconds(0.5f);
    // A granted video's news over the shop.
    Menus(world).ShowPopUpMessage("Unlocked!", "Your new dress is waiting in the wardrobe.");
    Menus(world).ChangePopUpType(4);
    world.Seconds(0.5f);
    ASSERT_TRUE(world.At("Canvas/PopUps/PopUpMessage").activeSelf());
    EXPECT_TRUE(PopUpStack::IsHidden(world.At("Canvas/ShopMenu")));
    EXPECT_EQ(MenuManager::popupType, 4);
    testing::Tap(world, "Canvas/ShopMenu/AnimationHolder/Body/ButtonClose");
    world.Seconds(1.3f);
    EXPECT_TRUE(world.At("Canvas/ShopMenu").activeSelf());
    EXPECT_EQ(MenuManager::popupType, 4);
}

// The third launch on a new day: the special offer comes on by itself under the daily panel. Only the top
// one shows and takes presses: the offer waits hidden while the panel is up and comes up once it has left;
// closed, it gives the menu under it its presses back.
TEST(PopUpsOverEachOtherPresses, TheDailyPanelLiesOverTheThirdLaunchsOffer) {
    TestWorld world;
    world.prefs->SetInt(SplashScene::kLaunchCountKey, 3);
    world.prefs->SetString(DailyRewards::kVisitKey, world.engine().services().culture->General(
                                                        DateTime::FromParts(2024, 3, 6, 10, 0, 0)));
    world.prefs->SetInt(DailyRewards::kLevelKey, 1);
    world.clock->Set(DateTime::FromParts(2024, 3, 7, 10, 0, 0));
    world.Load("Main");
    world.Seconds(1.5f);
    GameObject& offer = world.At("Canvas/PopUps/PopUpSpecialOffer");
    GameObject& shop = world.At("Canvas/ShopMenu");
    ASSERT_TRUE(offer.activeSelf());
    ASSERT_TRUE(world.At("DailyReward/Dim").activeInHierarchy());
    EXPECT_TRUE(PopUpStack::IsHidden(offer));

    testing::Tap(world, "DailyReward/AnimationHolder/Body/TakeButton");
    world.Seconds(2.5f);  // the coins are counted, then the panel leaves
    ASSERT_FALSE(world.At("DailyReward/Dim").activeInHierarchy());
    EXPECT_FALSE(PopUpStack::IsHidden(offer));
    // The offer is on top now: a press where the shop's button lies reaches its shade.
    testing::Tap(world, "Canvas/MainMenu/ShopButton");
    world.Seconds(0.5f);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(MenuManager::popupType, MenuManager::kSpecialOfferOpen);

    testing::Tap(world, "Canvas/PopUps/PopUpSpecialOffer/AnimationHolder/Body/ButtonOk");
    world.Seconds(1.3f);
    EXPECT_FALSE(offer.activeSelf());
    testing::Tap(world, "Canvas/MainMenu/ShopButton");
    world.Seconds(0.5f);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_EQ(MenuManager::popupType, 6);
}

}  // namespace
}  // namespace velmora
