// Menus and pop-ups: showing, the pop-up close and its race, messages, scene loads by name, the manager's
// creation and first-frame steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/global_variables.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "shell/shell_world.h"
#include "shell/splash_scene.h"

namespace velmora {
namespace {

using testing::Menus;
using testing::TestWorld;

// Each test starts in Main one second after loading, when the curtain has opened and the manager's
// first-frame steps have run. No launch count is stored, so the special offer stays off. `popUp`
// belongs to the Main loaded here; a test that loads another scene has to look its objects up
// again.
struct MainMenuScene : ::testing::Test {
    TestWorld world;
    GameObject* popUp = nullptr;
    void SetUp() override {
        world.Load("Main");
        world.Seconds(1);
        popUp = &world.At("Canvas/PopUps/PopUpMessage");
    }
    MenuManager& menus() { return Menus(world); }
    bool IsOpen(GameObject& o) { return o.Get<Menu>()->IsOpen(); }
};

// The two waits bracket the switch-off: the object is still on 1.1 s after the close and off by
// 1.25 s. A change to the close time or to the length of the closing animation has to stay inside
// that window or move both waits.
TEST_F(MainMenuScene, APopUpClosesByAnimationAndSwitchesOffAfterItsCloseTime) {
    menus().ShowPopUpMenu(popUp);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_TRUE(IsOpen(*popUp));
    world.Seconds(0.5f);
    menus().ClosePopUpMenu(popUp);
    EXPECT_FALSE(IsOpen(*popUp));  // cleared in the same call
    EXPECT_EQ(popUp->Get<Animator>()->CurrentState(), "Close");
    world.Seconds(1.1f);
    EXPECT_TRUE(popUp->activeSelf());  // its closing animation is still on screen
    world.Seconds(0.15f);
    EXPECT_FALSE(popUp->activeSelf());
}

// The race between a pending switch-off and a new opening. At 0.6 s the first close has not yet
// switched the object off, so showing it again must cancel that close; otherwise the pop-up would
// vanish while open.
TEST_F(MainMenuScene, APopUpShownAgainWhileClosingStaysOpen) {
    menus().ShowPopUpMenu(popUp);
    world.Seconds(0.5f);
    menus().ClosePopUpMenu(popUp);
    world.Seconds(0.6f);
    menus().ShowPopUpMenu(popUp);
    // Long enough to pass the moment at which the first close would have ended: 0.6 + 2 = 2.6 s
    // after it, against a close time under 1.25 s.
    world.Seconds(2);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_TRUE(IsOpen(*popUp));
    // Closing it for good still works.
    menus().ClosePopUpMenu(popUp);
    world.Seconds(1.3f);
    EXPECT_FALSE(popUp->activeSelf());
}

// The close time counts scaled time. Three seconds at scale 0 are more than twice the close time,
// yet the object stays on, while the open flag is already cleared because the close call does that
// itself.
TEST_F(MainMenuScene, TheCloseTimeStallsWhileTimeStands) {
    menus().ShowPopUpMenu(popUp);
    menus().ClosePopUpMenu(popUp);
    world.engine().time().timeScale = 0;
    world.Seconds(3);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_FALSE(IsOpen(*popUp));
    world.engine().time().timeScale = 1;
    // None of the close time ran while the scale was 0, so the whole of it is still to be waited
    // for here.
    world.Seconds(1.3f);
    EXPECT_FALSE(popUp->activeSelf());
}

// Showing the menu that is already current must not end with it switched off, which a plain "close
// the current one, then open" could cause. For a different menu the old one goes off in the same
// call, with no closing animation: no frame is stepped before the checks.
TEST_F(MainMenuScene, ShowMenuWithTheCurrentMenuLeavesItOpenAndAnotherMenuReplacesIt) {
    GameObject& mainMenu = world.At("Canvas/MainMenu");
    ASSERT_TRUE(mainMenu.activeSelf());
    EXPECT_TRUE(IsOpen(mainMenu));
    menus().ShowMenu(&mainMenu);
    EXPECT_TRUE(mainMenu.activeSelf());
    EXPECT_TRUE(IsOpen(mainMenu));
    EXPECT_EQ(menus().currentMenu.get(), mainMenu.Get<Menu>());

    GameObject& other = world.At("Canvas/PopUps/PopUpRate");
    menus().ShowMenu(&other);
    EXPECT_FALSE(mainMenu.activeSelf());
    EXPECT_FALSE(IsOpen(mainMenu));
    EXPECT_TRUE(other.activeSelf());
    EXPECT_TRUE(IsOpen(other));
    EXPECT_EQ(menus().currentMenu.get(), other.Get<Menu>());

    // CloseMenu switches off at once and leaves the current menu as it is.
    menus().CloseMenu(&other);
    EXPECT_FALSE(other.activeSelf());
    // So `currentMenu` can refer to a menu whose object is off; it tells which menu was shown
    // last, not that it is visible.
    EXPECT_EQ(menus().currentMenu.get(), other.Get<Menu>());
    menus().CloseMenu(nullptr);  // nothing for an absent object
}

TEST_F(MainMenuScene, EnableAndDisableObject) {
    GameObject& rate = world.At("Canvas/PopUps/PopUpRate");
    menus().EnableObject(&rate);
    EXPECT_TRUE(rate.activeSelf());
    menus().DisableObject(&rate);
    EXPECT_FALSE(rate.activeSelf());
    EXPECT_TRUE(world.LogHas("Disable Object"));
    // An absent object is accepted by both calls; getting past these two lines is the whole check.
    menus().EnableObject(nullptr);
    menus().DisableObject(nullptr);
}

TEST_F(MainMenuScene, MessagesSetTheLabelsAndShowThePopUp) {
    // Both labels are looked up while the pop-up is still off, and the references then serve for
    // the whole test.
    Text& title = *world.At(std::string("Canvas/") + MenuManager::kMessageTitle).Get<Text>();
    Text& message = *world.At(std::string("Canvas/") + MenuManager::kMessageText).Get<Text>();

    menus().ShowPopUpMessageTitleText("Saved");
    EXPECT_EQ(title.text, "Saved");
    EXPECT_FALSE(popUp->activeSelf());  // the title alone is not shown

    // The custom text call is the one that opens the pop-up, and it leaves the title alone. A
    // caller therefore sets the title first and the text second.
    menus().ShowPopUpDialogCustomMessageText("Your picture is in the gallery.");
    EXPECT_EQ(message.text, "Your picture is in the gallery.");
    EXPECT_EQ(title.text, "Saved");
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_TRUE(IsOpen(*popUp));

    menus().ShowPopUpMessage("Oops", "No network");
    EXPECT_EQ(title.text, "Oops");
    EXPECT_EQ(message.text, "No network");

    // Goes to the log and leaves the labels untouched, so the text from the call before must still
    // be there.
    menus().ShowMessage("only in the log");
    EXPECT_TRUE(world.LogHas("only in the log"));
    EXPECT_EQ(message.text, "No network");
}

// A message of only spaces (a picture save reports " ") leaves no empty box under its title.
struct BoxCase {
    const char* name;
    std::vector<std::string> messages;  // shown one after the other
    bool boxShown;                      // after the last
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `BoxCase`. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

struct MessageBox : MainMenuScene, ::testing::WithParamInterface<BoxCase> {};

// A message's position picks the call that shows it: index 0 goes through ShowPopUpMessage, index
// 1 through the separate title and text calls. In "SpaceByTheCustomText", "No network" first shows
// the box, then " " through the second way must hide it.
TEST_P(MessageBox, ShowsOnlyWithSomethingToRead) {
    GameObject& box = *world.At(std::string("Canvas/") + MenuManager::kMessageText).parent();  // "TextBG"
    for (size_t i = 0; i < GetParam().messages.size(); ++i) {
        // Both ways a message is put up, by turns.
        if (i % 2 == 0) {
            menus().ShowPopUpMessage("PICTURE SAVED", GetParam().messages[i]);
        } else {
            menus().ShowPopUpDialogTitleText("PICTURE SAVED");
            menus().ShowPopUpDialogCustomMessageText(GetParam().messages[i]);
        }
    }
    // Hiding the box is all that a blank message changes: the pop-up still opens with its title,
    // and the label keeps the exact string, space included.
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(box.activeSelf(), GetParam().boxShown);
    EXPECT_EQ(world.At(std::string("Canvas/") + MenuManager::kMessageText).Get<Text>()->text,
              GetParam().messages.back());
}

// The last case runs the other way round: the space hides the box and the following text must
// switch it on again. The names become part of the test names, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    MainMenuScene, MessageBox,
    ::testing::Values(BoxCase{"Text", {"No network"}, true}, BoxCase{"OneSpace", {" "}, false},
                      BoxCase{"Empty", {""}, false},
                      BoxCase{"SpaceByTheCustomText", {"No network", " "}, false},
                      BoxCase{"TextAfterASpace", {" ", "Galery folder could not be found."}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// A failed load is logged and not thrown to the caller, and Main stays loaded. The frames after
// each attempt give a load that was wrongly queued the chance to show itself.
TEST_F(MainMenuScene, LoadingASceneByNameReportsFailuresAndStays) {
    menus().LoadScene("");
    menus().LoadSceneAsync("");
    world.Frames(3);
    EXPECT_EQ(world.engine().CurrentSceneName(), "Main");
    int emptyLines = 0;
    for (auto& l : world.logLines()) emptyLines += l == "Can't load scene: Level name to set";
    // One line from LoadScene and one from LoadSceneAsync, so both check for the empty name.
    EXPECT_EQ(emptyLines, 2);

    menus().LoadScene("NoSuchScene");
    world.Frames(3);
    EXPECT_EQ(world.engine().CurrentSceneName(), "Main");
    // The expected line is built from the engine's own exception, so its wording is not copied
    // here. Should the engine stop throwing, `expected` stays empty and the assertion below fails
    // before the log is searched.
    std::string expected;
    try {
        world.engine().LoadScene("NoSuchScene");
    } catch (const std::exception& e) {
        expected = std::string("Can't load scene: ") + e.what();
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(world.LogHas(expected));

    // The failed attempts must not block a later valid load, which takes effect within one frame.
    menus().LoadScene("Contest");
    world.Frames(1);
    EXPECT_EQ(world.engine().CurrentSceneName(), "Contest");
}

// `popupType` is static and outlives the scene, so a 6 left by one scene would reach the next if
// creation did not reset it. Any value other than 1 would serve here.
TEST_F(MainMenuScene, ChangePopUpTypeSetsTheBackKeyState) {
    menus().ChangePopUpType(6);
    EXPECT_EQ(MenuManager::popupType, 6);
    // Every manager's creation puts it back to 1.
    world.Load("DressUp");
    EXPECT_EQ(MenuManager::popupType, 1);
}

// Everything is checked straight after the load, before any frame is asked for, so these settings
// must come from creation and not from the first-frame step. The loading menu is on at this point
// because the curtain still has to open.
TEST(MenuManagerCreation, SetsTheDragThresholdInEveryMenuScene) {
    for (const char* scene : {"Main", "GirlSelection", "DressUp", "BoySelection", "Contest"}) {
        TestWorld world;
        world.Load(scene);
        auto* es = world.At("EventSystem").Get<EventSystem>();
        ASSERT_NE(es, nullptr) << scene;
        EXPECT_EQ(es->pixelDragThreshold, 55) << scene;
        EXPECT_TRUE(world.At("Canvas/LoadingMenu").activeSelf()) << scene;
    }
}

// The counts 2 and 4 on either side of 3 show that the manager compares for equality, not for "at
// least three". The -1 row writes nothing, which tests a missing key apart from a stored number.
TEST(MenuManagerFirstFrame, TheThirdLaunchBringsBackTheFirstDisabledObject) {
    struct Case {
        int storedLaunches;  // -1: no key
        bool shown;
    } cases[] = {{-1, false}, {2, false}, {3, true}, {4, false}};
    for (auto c : cases) {
        TestWorld world;
        if (c.storedLaunches >= 0) world.prefs->SetInt(SplashScene::kLaunchCountKey, c.storedLaunches);
        world.Load("Main");
        MenuManager& menus = Menus(world);
        ASSERT_FALSE(menus.disabledObjects.empty());
        // Taken before the frame, because the first frame decides its fate: it starts switched on,
        // and is on afterwards just for a stored count of 3.
        GameObject* first = menus.disabledObjects.front().get();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->activeSelf());  // on in the content
        world.Frames(1);
        EXPECT_EQ(first->activeSelf(), c.shown) << c.storedLaunches;
        EXPECT_EQ(GlobalVariables::appStarted, 1);
    }
}

// `appStarted` counts loads of Main within one run, apart from the stored launch count, which
// stays at 3 here. It goes 1, still 1 after Contest, then 2 on the return to Main.
TEST(MenuManagerFirstFrame, CountsStartsOfMainOnlyAndLeavesOtherScenesAlone) {
    TestWorld world;
    world.prefs->SetInt(SplashScene::kLaunchCountKey, 3);
    world.Load("Main");
    world.Frames(1);
    EXPECT_EQ(GlobalVariables::appStarted, 1);
    world.Load("Contest");
    world.Frames(1);
    EXPECT_EQ(GlobalVariables::appStarted, 1);
    world.Load("Main");
    world.Frames(1);
    EXPECT_EQ(GlobalVariables::appStarted, 2);
}

// A closed pop-up is still on, fading out, until its switch-off: it must not swallow the presses meant for
// the buttons under it meanwhile, and it catches them again as soon as it opens.
TEST(PopUpPresses, AClosingPopUpLetsPressesThroughAndAnOpeningOneCatchesThem) {
    struct Case {
        const char* scene;
        const char* popUp;   // below "Canvas"
        const char* close;   // its button, below the pop-up's body
        const char* under;   // a scene-change button under it
        int storedLaunches;  // the special offer comes by itself on the third
    } cases[] = {
        {"Main", "PopUps/PopUpMessage", "ButtonOk", "MainMenu/PlayButton", 0},
        {"Main", "PopUps/PopUpRate", "ButtonNoThanks", "MainMenu/PlayButton", 0},
        {"Main", "PopUps/PopUpInterstitial", "ButtonClose", "MainMenu/PlayButton", 0},
        {"Main", "PopUps/PopUpSpecialOffer", "ButtonOk", "MainMenu/PlayButton", 3},
        {"GirlSelection", "PopUpBack", "ButtonNo", "HomeButton", 0},
        {"DressUp", "PopUpBack", "ButtonNo", "HomeButton", 0},
        {"BoySelection", "PopUpBack", "ButtonNo", "HomeButton", 0},
    };
    // Each row gets a world of its own, since its last tap starts a scene change that would spoil
    // the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.popUp);
        TestWorld world;
        world.prefs->SetInt(SplashScene::kLaunchCountKey, c.storedLaunches);
        world.Load(c.scene);
        world.Seconds(1);
        const std::string popUp = std::string("Canvas/") + c.popUp;
        const std::string under = std::string("Canvas/") + c.under;
        // The buttons under the pop-ups all change the scene: the curtain starts to close.
        auto curtainClosing = [&] {
            GameObject& curtain = world.At("Canvas/LoadingMenu");
            return curtain.activeSelf() &&
                   curtain.Find("AnimationHolder")->Get<Animator>()->CurrentState() == "Arrival";
        };
        ASSERT_FALSE(curtainClosing());
        // With 3 stored launches the offer has already opened in the first frame, so it is not
        // shown a second time.
        if (c.storedLaunches != 3) Menus(world).ShowPopUpMenu(&world.At(popUp));
        world.Seconds(1);
        ASSERT_TRUE(world.At(popUp).activeSelf());

        // The control for the later tap: the same press on the same button must fail while the
        // pop-up is open, or its success afterwards would prove nothing.
        testing::Tap(world, under);  // the open pop-up takes it
        world.Frames(2);
        ASSERT_FALSE(curtainClosing());

        testing::Tap(world, popUp + "/AnimationHolder/Body/" + c.close);
        // Half a second is well inside the close time, so the pop-up is still on and its object
        // being active cannot be what decides whether presses pass.
        world.Seconds(0.5f);
        ASSERT_TRUE(world.At(popUp).activeSelf());  // still fading out
        testing::Tap(world, under);
        world.Frames(2);
        EXPECT_TRUE(curtainClosing());
    }
}

// The reopening comes 0.3 s into the close, when presses already pass through. After a single
// frame the pop-up must catch them again, so the play button under it does not start the curtain.
TEST_F(MainMenuScene, APopUpShownAgainWhileClosingCatchesPressesAgain) {
    menus().ShowPopUpMenu(popUp);
    world.Seconds(1);
    menus().ClosePopUpMenu(popUp);
    world.Seconds(0.3f);
    menus().ShowPopUpMenu(popUp);
    world.Frames(1);
    testing::Tap(world, "Canvas/MainMenu/PlayButton");
    world.Frames(2);
    EXPECT_FALSE(world.At("Canvas/LoadingMenu").activeSelf());
}

// The special offer of the third launch opens by itself: the back key must close it first, and once it is
// closed the back key is back to the main menu's own.
TEST(MenuManagerFirstFrame, TheThirdLaunchsSpecialOfferSetsTheBackKeyStateAndItsCloseSetsItBack) {
    // Both buttons have to set the state back, and each needs a new world because closing the
    // offer uses it up. The state is read right after the tap, without waiting for the closing
    // animation.
    for (const char* close : {"ButtonOk", "ButtonClose"}) {
        TestWorld world;
        world.prefs->SetInt(SplashScene::kLaunchCountKey, 3);
        world.Load("Main");
        world.Frames(1);
        EXPECT_EQ(MenuManager::popupType, 5) << close;
        world.Seconds(1);
        testing::Tap(world, std::string("Canvas/PopUps/PopUpSpecialOffer/AnimationHolder/Body/") + close);
        EXPECT_EQ(MenuManager::popupType, 1) << close;
    }
    TestWorld world;  // another launch: no offer, the state stays the main menu's
    world.prefs->SetInt(SplashScene::kLaunchCountKey, 4);
    world.Load("Main");
    world.Frames(1);
    EXPECT_EQ(MenuManager::popupType, 1);
}

// A panel fills its anchors; Menu's own operations.
TEST(MenuPanel, FillsItsAnchorsAndSwitchesObjectsOff) {
    // The panel's position and size are deliberately not zero: the zero offsets checked after the
    // load can then only come from Menu resetting its rectangle.
    auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Panel", "rect": {"anchor": "stretch", "pos": [30, 40], "size": [-100, -200]},
         "components": [{"class": "Menu"}, {"class": "Animator", "controller": "panel"}]},
        {"name": "Holder", "children": [{"name": "Deep", "children": [{"name": "Target"}]}]},
        {"name": "Other"}]})");
    auto panel = nlohmann::json::parse(R"({"flag": "IsOpen", "onTrue": "Open", "onFalse": "Close",
        "states": {"Open": {"duration": 0.1}, "Close": {"duration": 0.1}}})");
    // The keys must match their users: "Panels" is the name given to Load, and "panel" is the
    // controller named by the scene's Animator.
    TestWorld world{{.scenes = {{"Panels", scene}}, .animators = {{"panel", panel}}}};
    world.Load("Panels");
    GameObject& p = world.At("Panel");
    EXPECT_EQ(p.rect().OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(p.rect().OffsetMax(), (Vec2{0, 0}));
    Menu& menu = *p.Get<Menu>();
    // Sets the animator's "IsOpen" flag, whose `onTrue` entry leads to "Open"; the state is read
    // without stepping a frame.
    menu.SetIsOpen(true);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(p.Get<Animator>()->CurrentState(), "Open");

    // Takes a path through nested objects as well as the plain name of a root object, and neither
    // has to lie below the menu itself.
    menu.DisableObject("Holder/Deep/Target");
    EXPECT_FALSE(world.At("Holder/Deep/Target").activeSelf());
    menu.DisableObject("Other");
    EXPECT_FALSE(world.At("Other").activeSelf());
    menu.DisableObject("Nobody");  // nothing found, nothing happens
    // Switches off the menu's own object, unlike DisableObject, which acts on the one named.
    menu.ResetObject();
    EXPECT_FALSE(p.activeSelf());
}

}  // namespace
}  // namespace velmora
