// The back key: what it does in each menu scene for each back-key state, on the game's own content, the
// chains a player walks through with the scenes' buttons, and quitting from the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/ui/animator.h"
#include "shell/menu.h"
#include "shell/shell_world.h"
#include "support/driver_run.h"

namespace velmora {
namespace {

using testing::Menus;
using testing::TestWorld;

void PressBackKey(TestWorld& world) {
    world.engine().Step(1.f / 60, {}, true);
}

// The save-picture dialog comes with the pictures' content; until a scene holds it, a bare pop-up stands in
// at its path so that the rule for it can be seen at work.
GameObject& PopUpAt(TestWorld& world, const std::string& path) {
    if (GameObject* o = world.engine().FindAny("Canvas/" + path)) return *o;
    EXPECT_EQ(path, MenuManager::kSavePictureDialog) << "the content has no " << path;
    GameObject* stand_in = world.At("Canvas/PopUps").CreateChild("PopUpDialogSavePicture");
    stand_in->Add<Animator>();
    stand_in->Add<Menu>();
    stand_in->SetActive(false);
    return *stand_in;
}

// Every panel of the scene and whether it is on and open, to see that a key press changed nothing.
std::map<std::string, std::pair<bool, bool>> Panels(TestWorld& world) {
    std::map<std::string, std::pair<bool, bool>> panels;
    world.engine().ForEachObject(false, [&](GameObject& o) {
        if (Menu* m = o.Get<Menu>()) panels[o.Path()] = {o.activeSelf(), m->IsOpen()};
    });
    return panels;
}

enum class Does { Quit, Close, Show, Nothing };

TEST(BackKey, ActsByTheSceneAndTheStateOfItsPopUps) {
    struct Case {
        const char* scene;
        int state;
        Does does;
        const char* popUp;  // below "Canvas"
        int next;
    } cases[] = {
        {"Main", 1, Does::Quit, nullptr, 1},
        {"Main", 2, Does::Close, "PopUps/PopUpCrossPromotionOfferWall", 1},
        {"Main", 3, Does::Close, "PopUps/PopUpInterstitial", 1},
        {"Main", 4, Does::Close, "PopUps/PopUpRate", 1},
        {"Main", 5, Does::Close, "PopUps/PopUpSpecialOffer", 1},
        {"Main", 6, Does::Close, "ShopMenu", 1},
        {"Main", 7, Does::Close, "PopUps/PopUpMessage", 6},
        {"Main", 8, Does::Nothing, nullptr, 8},
        {"Main", 0, Does::Nothing, nullptr, 0},
        {"GirlSelection", 1, Does::Show, "PopUpBack", 2},
        {"GirlSelection", 2, Does::Close, "PopUpBack", 1},
        {"GirlSelection", 3, Does::Nothing, nullptr, 3},
        {"DressUp", 1, Does::Show, "PopUpBack", 2},
        {"DressUp", 2, Does::Close, "PopUpBack", 1},
        {"DressUp", 3, Does::Close, "ShopMenu", 1},
        {"DressUp", 4, Does::Close, "PopUps/PopUpMessage", 3},
        {"DressUp", 5, Does::Nothing, nullptr, 5},
        {"DressUp", 10, Does::Close, "PopUpUnlock", 1},
        {"DressUp", 11, Does::Close, "PopUps/PopUpCloset", 1},
        {"DressUp", 12, Does::Close, "PopUps/PopUpClosetQuestion", 11},
        {"BoySelection", 1, Does::Show, "PopUpBack", 2},
        {"BoySelection", 2, Does::Close, "PopUpBack", 1},
        {"BoySelection", 3, Does::Close, "ShopMenu", 1},
        {"BoySelection", 4, Does::Close, "PopUps/PopUpMessage", 3},
        {"BoySelection", 5, Does::Close, "PopUps/PopUpDialogSavePicture", 1},
        {"BoySelection", 12, Does::Close, "PopUps/PopUpClosetQuestion", 1},
        {"BoySelection", 6, Does::Nothing, nullptr, 6},
        {"Contest", 1, Does::Nothing, nullptr, 1},
        {"Contest", 2, Does::Nothing, nullptr, 2},
        {"Contest", 4, Does::Nothing, nullptr, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " in state " + std::to_string(c.state));
        TestWorld world;
        world.Load(c.scene);
        world.Seconds(1);
        GameObject* popUp = c.popUp ? &PopUpAt(world, c.popUp) : nullptr;
        if (c.does == Does::Close) {
            Menus(world).ShowPopUpMenu(popUp);
            world.Seconds(0.5f);
        }
        MenuManager::popupType = c.state;
        const auto before = Panels(world);

        PressBackKey(world);
        EXPECT_EQ(MenuManager::popupType, c.next);
        EXPECT_EQ(world.engine().quitHooksRan(), c.does == Does::Quit);
        switch (c.does) {
            case Does::Close:
                EXPECT_FALSE(popUp->Get<Menu>()->IsOpen());
                world.Seconds(1.3f);
                EXPECT_FALSE(popUp->activeSelf());
                break;
            case Does::Show:
                EXPECT_TRUE(popUp->activeSelf());
                EXPECT_TRUE(popUp->Get<Menu>()->IsOpen());
                break;
            case Does::Nothing:
                EXPECT_EQ(Panels(world), before);
                break;
            case Does::Quit:
                break;
        }
        EXPECT_EQ(world.engine().CurrentSceneName(), c.scene);
        for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
    }
}

// A message that code puts up over what is open, with no state of its own (the camera's "Picture is saved"
// over the save-picture dialog, a video's news after its shop has closed): the back key closes the message
// the player sees first and leaves the state for what is under it; the next back acts by the state.
TEST(BackKey, ClosesAMessageOverAnyPopUpFirst) {
    struct Case {
        const char* scene;
        int state;
        const char* under;  // below "Canvas", open under the message, or nullptr
        Does then;          // what the second back does
        const char* popUp;  // which pop-up it acts on
        int next;
    } cases[] = {
        {"BoySelection", 5, "PopUps/PopUpDialogSavePicture", Does::Close, "PopUps/PopUpDialogSavePicture", 1},
        {"BoySelection", 1, nullptr, Does::Show, "PopUpBack", 2},
        {"DressUp", 1, nullptr, Does::Show, "PopUpBack", 2},
        {"Main", 1, nullptr, Does::Quit, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.state));
        TestWorld world;
        world.Load(c.scene);
        world.Seconds(1);
        if (c.under) Menus(world).ShowPopUpMenu(&world.At(std::string("Canvas/") + c.under));
        MenuManager::popupType = c.state;
        Menus(world).ShowPopUpMessage("Save Picture", "Picture is saved to your galery folder");
        world.Seconds(0.5f);
        GameObject& message = world.At("Canvas/PopUps/PopUpMessage");

        PressBackKey(world);
        EXPECT_FALSE(message.Get<Menu>()->IsOpen());
        EXPECT_EQ(MenuManager::popupType, c.state);
        EXPECT_FALSE(world.engine().quitRequested());
        if (c.under) {
            EXPECT_TRUE(world.At(std::string("Canvas/") + c.under).Get<Menu>()->IsOpen());
        }
        if (c.then == Does::Show) {
            EXPECT_FALSE(world.At(std::string("Canvas/") + c.popUp).activeSelf());
        }
        world.Seconds(1.3f);
        EXPECT_FALSE(message.activeSelf());

        PressBackKey(world);
        EXPECT_EQ(MenuManager::popupType, c.next);
        EXPECT_EQ(world.engine().quitRequested(), c.then == Does::Quit);
        if (c.popUp) {
            EXPECT_EQ(world.At(std::string("Canvas/") + c.popUp).Get<Menu>()->IsOpen(), c.then == Does::Show);
        }
    }
}

TEST(BackKey, OnlyAReleaseOfTheKeyCounts) {
    TestWorld world;
    world.Load("Main");
    world.Seconds(1);
    world.Frames(10);  // frames without the key
    EXPECT_FALSE(world.engine().quitRequested());
    PressBackKey(world);
    EXPECT_TRUE(world.engine().quitRequested());
}

// Where the app cannot end itself (the browser build), the quit the back key asks for in Main is refused:
// no quit hook runs, Main plays on, and every later back in Main is refused again.
TEST(BackKey, ARefusedQuitLeavesMainRunning) {
    TestWorld world;
    world.Load("Main");
    world.Seconds(1);
    int refused = 0;
    world.engine().RefuseQuitRequests([&refused] { ++refused; });
    for (int press = 1; press <= 2; ++press) {
        PressBackKey(world);
        EXPECT_EQ(refused, press);
        EXPECT_FALSE(world.engine().quitRequested());
        EXPECT_FALSE(world.engine().quitHooksRan());
        const auto frame = world.engine().time().frameCount;
        world.Seconds(0.5f);
        EXPECT_GT(world.engine().time().frameCount, frame);
        EXPECT_EQ(world.engine().CurrentSceneName(), "Main");
    }
}

// The rate prompt's own buttons close it without touching the state: the next back closes the hidden
// prompt once more and only the one after quits.
TEST(BackKey, AfterTheRatePromptsOwnButtonsTheSecondBackQuits) {
    for (const char* answer : {"ButtonNoThanks", "ContentHolder/StarsHolder/StarBG2"}) {
        SCOPED_TRACE(answer);
        TestWorld world;
        world.Load("Main");
        world.Seconds(1);
        GameObject& rate = world.At("Canvas/PopUps/PopUpRate");
        Menus(world).ShowPopUpMenu(&rate);
        MenuManager::popupType = MenuManager::kRatePromptOpen;
        world.Seconds(0.5f);
        testing::Tap(world, std::string("Canvas/PopUps/PopUpRate/AnimationHolder/Body/") + answer);
        world.Seconds(2);
        ASSERT_FALSE(rate.activeSelf());
        EXPECT_EQ(MenuManager::popupType, 4);
        PressBackKey(world);
        EXPECT_EQ(MenuManager::popupType, 1);
        EXPECT_FALSE(world.engine().quitRequested());
        PressBackKey(world);
        EXPECT_TRUE(world.engine().quitRequested());
    }
}

// The pop-ups' own buttons keep the state in step with what is on screen, so that the back key closes what
// the player sees.
TEST(BackKey, ThePopUpsButtonsSetTheStateTheBackKeyReads) {
    struct Case {
        const char* scene;
        const char* open;   // a button below "Canvas"
        const char* popUp;  // what it opens, below "Canvas"
        int state;
        const char* close;  // its close button, below the pop-up
    } cases[] = {
        {"Main", "MainMenu/ShopButton", "ShopMenu", 6, "AnimationHolder/Body/ButtonClose"},
        {"Main", "MainMenu/MoreGamesButton", "PopUps/PopUpCrossPromotionOfferWall", 2,
         "AnimationHolder/Body/ButtonClose"},
        // "New!" works only once the remote document is in: RemoteDocumentNewGame in the ads' tests.
        {"Main", "MainMenu/RateButton", "PopUps/PopUpRate", 4, nullptr},
        {"Main", "MainMenu/GiftButton", "PopUps/PopUpSpecialOffer", 5, "AnimationHolder/Body/ButtonClose"},
        {"DressUp", "ShopButton", "ShopMenu", 3, "AnimationHolder/Body/ButtonClose"},
        {"BoySelection", "ShopButton", "ShopMenu", 3, "AnimationHolder/Body/ButtonClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.open);
        TestWorld world;
        world.Load(c.scene);
        world.Seconds(1);
        GameObject& popUp = world.At(std::string("Canvas/") + c.popUp);
        testing::Tap(world, std::string("Canvas/") + c.open);
        world.Seconds(0.5f);
        EXPECT_TRUE(popUp.activeSelf());
        EXPECT_EQ(MenuManager::popupType, c.state);
        if (c.close) {
            testing::Tap(world, std::string("Canvas/") + c.popUp + "/" + c.close);
            EXPECT_EQ(MenuManager::popupType, 1);
        } else {
            PressBackKey(world);  // the rate prompt has only its answers; the back key closes it
        }
        world.Seconds(1.3f);
        EXPECT_FALSE(popUp.activeSelf());
        EXPECT_EQ(MenuManager::popupType, 1);
    }
}

// Twentieth-of-a-second frames keep the runs short.
const std::vector<std::string> kMainArgs = {"--scene", "Main", "--fixed-dt", "0.05"};

// The shop, a message over it (as a granted video's news comes), then the back key three times: the
// message, the shop, the app.
TEST(BackKeyThroughTheDriver, TheShopsMessageThenTheShopThenQuit) {
    testing::TempDir data;
    const std::string script =
        "wait 1\n"
        "tap Canvas/MainMenu/ShopButton\nwait 0.5\n"
        "call Canvas MenuManager ShowPopUpMessageCustomMessageText Unlocked!\n"
        "call Canvas MenuManager ChangePopUpType 7\nwait 0.5\n"
        "statics MenuManager\n"
        "back\nwait 1.3\nstatics MenuManager\ndump Canvas/PopUps/PopUpMessage\ndump Canvas/ShopMenu\n"
        "back\nwait 1.3\nstatics MenuManager\ndump Canvas/ShopMenu\n"
        "back\nframes 1\n"
        "scene\n";
    auto run = testing::RunDriver(script, data.path(), kMainArgs);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json.size(), 6u) << run.out;  // the last line never runs: the app has quit
    EXPECT_EQ(run.json[0]["statics"]["popupType"], 7);
    EXPECT_EQ(run.json[1]["statics"]["popupType"], 6);
    EXPECT_FALSE(run.json[2]["activeSelf"]);
    EXPECT_TRUE(run.json[3]["activeSelf"]);
    EXPECT_EQ(run.json[4]["statics"]["popupType"], 1);
    EXPECT_FALSE(run.json[5]["activeSelf"]);
}

// Back opens the back pop-up, back closes it, back opens it again; its "no" button does what back does.
TEST(BackKeyThroughTheDriver, TheBackPopUpOpensAndClosesByTurns) {
    testing::TempDir data;
    const std::string script =
        "wait 1\n"
        "back\nwait 0.5\nstatics MenuManager\ndump Canvas/PopUpBack\n"
        "back\nwait 1.3\nstatics MenuManager\ndump Canvas/PopUpBack\n"
        "back\nwait 0.5\nstatics MenuManager\ndump Canvas/PopUpBack\n"
        "tap Canvas/PopUpBack/AnimationHolder/Body/ButtonNo\nwait 1.3\nstatics MenuManager\n"
        "dump Canvas/PopUpBack\nscene\n";
    auto run = testing::RunDriver(script, data.path(), {"--scene", "DressUp", "--fixed-dt", "0.05"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json.size(), 9u) << run.out;
    const int states[] = {2, 1, 2, 1};
    const bool shown[] = {true, false, true, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(run.json[2 * k]["statics"]["popupType"], states[k]) << k;
        EXPECT_EQ(run.json[2 * k + 1]["activeSelf"], shown[k]) << k;
    }
    EXPECT_EQ(run.json[8]["scene"], "DressUp");
}

TEST(BackKeyThroughTheDriver, TheContestIgnoresIt) {
    testing::TempDir data;
    auto run = testing::RunDriver("wait 1\nback\nframes 2\nback\nwait 1\nstatics MenuManager\nscene\n",
                                  data.path(), {"--scene", "Contest", "--fixed-dt", "0.05"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json.size(), 2u) << run.out;
    EXPECT_EQ(run.json[0]["statics"]["popupType"], 1);
    EXPECT_EQ(run.json[1]["scene"], "Contest");
}

// Quitting from the main menu ends the run at once, with the quit hooks and a save of the store: the
// splash counts the launch without saving it, so only the save on the way out writes it.
TEST(BackKeyThroughTheDriver, QuittingFromMainSavesTheStore) {
    testing::TempDir data;
    auto run = testing::RunDriver("until-scene Main 10\nwait 1\nback\nframes 5\nscene\n", data.path(),
                                  {"--fixed-dt", "0.05"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.json.empty()) << run.out;
    std::ifstream in(data.path() / "prefs.json");
    auto prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["appStartedNumber"]["int"], 1);
}

struct QuitProbe : Component {
    VELMORA_COMPONENT(QuitProbe)
  public:
    int quits = 0;
    void OnQuit() override { ++quits; }
};

TEST(BackKey, QuittingFromMainRunsTheQuitHooksAtTheEndOfThatFrame) {
    TestWorld world;
    world.Load("Main");
    world.Seconds(1);
    QuitProbe* probe = world.At("Canvas").Add<QuitProbe>();
    PressBackKey(world);
    EXPECT_TRUE(world.engine().quitHooksRan());
    EXPECT_EQ(probe->quits, 1);
}

}  // namespace
}  // namespace velmora
