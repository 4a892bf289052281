// One player action is one write of the store: the file never holds half of a purchase, a gift or a day's
// coins, whichever save a kill lands on; and a write that fails (those, the sixth day's surprise, the free
// gift's video) says "Not saved" and changes nothing.
#include "rewards/one_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/daily_rewards.h"
#include "rewards/item_lock.h"
#include "rewards/purse.h"
#include "rewards/rewards_world.h"
#include "rewards/time_reward.h"
#include "rewards/unlocked_items.h"
#include "shell/menu_manager.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::At;
using testing::TestWorld;

// Shoes 16: locked, 350 coins.
constexpr const char* kLockedShoe = "Canvas/Wardrobe/Panels/CategoryShoes/Scroll/Items/Column08/Item16";
constexpr int kLockedShoePrice = 350;
constexpr const char* kLastVisit = "03/07/2024 20:00:00";

int CoinsInFile(const json& file) {
    return file.contains("Coins") ? file["Coins"]["int"].get<int>() : 0;
}
float CounterInFile(const json& file) {
    return file.contains(TimeReward::kCounterKey) ? file[TimeReward::kCounterKey]["float"].get<float>() : 0.f;
}
std::string TextInFile(const json& file, const char* key) {
    return file.contains(key) ? file[key]["string"].get<std::string>() : "";
}

// One action from the player's side: how the world is set up, what the player does, and whether a stored
// file holds the action not at all (false) or whole (true); anything else fails the check.
struct PlayerAction {
    const char* name;
    std::function<void(TestWorld&)> setUp, act;
    std::function<bool(const json&)> isDone;
    std::function<bool(const json&)> isUndone;
};

void PrintTo(const PlayerAction& a, std::ostream* os) {
    *os << a.name;
}

std::vector<PlayerAction> PlayerActions() {
    return {
        {"Buy",
         [](TestWorld& w) {
             w.prefs->SetInt(Purse::kCoinsKey, 1000);
             w.Load("DressUp");
             w.Seconds(1);
             testing::TapAfterAFrame(w, "Canvas/Wardrobe/Tabs/TabShoes");
             w.Seconds(0.5f);
             w.At(kLockedShoe).Get<Button>()->Click();
             w.Frames(1);
         },
         [](TestWorld& w) {
             testing::TapAfterAFrame(w, "Canvas/PopUpUnlock/AnimationHolder/Body/ButtonBuy");
         },
         [](const json& f) {
             return CoinsInFile(f) == 1000 - kLockedShoePrice && TextInFile(f, "UnlockedItems") == "shoes:16";
         },
         [](const json& f) { return CoinsInFile(f) == 1000 && TextInFile(f, "UnlockedItems").empty(); }},
        {"Gift",
         [](TestWorld& w) {
             w.prefs->SetFloat(TimeReward::kCounterKey, -5.f);  // run out
             w.Load("Main");
             w.Seconds(1);
         },
         [](TestWorld& w) { testing::TapAfterAFrame(w, "GiftTimer"); },
         [](const json& f) {
             return CoinsInFile(f) == TimeReward::kGiftCoins && CounterInFile(f) == TimeReward::kFullTime;
         },
         [](const json& f) { return CoinsInFile(f) == 0 && CounterInFile(f) <= 0; }},
        {"DayThree",
         [](TestWorld& w) {
             w.prefs->SetString(DailyRewards::kVisitKey, kLastVisit);
             w.prefs->SetInt(DailyRewards::kLevelKey, 2);
             w.clock->Set(At(2024, 3, 8, 9));
             w.Load("Main");
             w.Seconds(1.2f);
         },
         [](TestWorld& w) {
             testing::TapAfterAFrame(w, "DailyReward/AnimationHolder/Body/TakeButton");
             w.Seconds(2);
         },
         [](const json& f) {
             return CoinsInFile(f) == 300 && TextInFile(f, DailyRewards::kVisitKey) != kLastVisit;
         },
         [](const json& f) {
             return CoinsInFile(f) == 0 && TextInFile(f, DailyRewards::kVisitKey) == kLastVisit;
         }},
        {"SixthDaySurprise",
         [](TestWorld& w) {
             w.prefs->SetString(DailyRewards::kVisitKey, kLastVisit);
             w.prefs->SetInt(DailyRewards::kLevelKey, 5);
             w.clock->Set(At(2024, 3, 8, 9));
             w.Load("Main");
             w.Seconds(1.2f);
         },
         [](TestWorld& w) {
             testing::TapAfterAFrame(w, "Day6/CloseButton");
             w.Seconds(2.2f);
         },
         [](const json& f) { return !TextInFile(f, UnlockedItems::kKey).empty(); },
         [](const json& f) { return TextInFile(f, UnlockedItems::kKey).empty(); }},
        {"FreeGiftVideo",
         [](TestWorld& w) {
             w.prefs->SetInt(Purse::kCoinsKey, 40);
             w.BootIntroWithAds();
             w.Load("Main");
             w.Seconds(1);
             w.ads->rewardedReady.insert(w.settings.adUnits.rewarded);
             testing::TapAfterAFrame(w, "Canvas/MainMenu/ShopButton");
             w.Seconds(0.5f);
         },
         [](TestWorld& w) {
             testing::TapAfterAFrame(w, "Canvas/ShopMenu/AnimationHolder/Body/OfferGift/Button");
             const std::string& unit = w.settings.adUnits.rewarded;
             w.ads->Fire(w.ads->rewarded.receivedReward, unit, AdReward{"coins", 1}, AdInfo{});
             w.ads->Fire(w.ads->rewarded.hidden, unit, AdInfo{});
             w.Frames(2);
         },
         [](const json& f) { return CoinsInFile(f) == 140; },
         [](const json& f) { return CoinsInFile(f) == 40; }},
    };
}

class OneWritePerAction : public ::testing::TestWithParam<PlayerAction> {};

// The file as it stands after every write: a kill at any moment leaves one of these.
TEST_P(OneWritePerAction, NoStoredFileHoldsHalfAnAction) {
    const PlayerAction& a = GetParam();
    std::vector<json> files;  // outlives the world, whose ending saves too
    TestWorld world;
    world.prefs->SetAfterSave([&] { files.push_back(json::parse(std::ifstream(world.prefs->File()))); });
    a.setUp(world);
    a.act(world);
    ASSERT_FALSE(files.empty());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_TRUE(a.isDone(files[i]) || a.isUndone(files[i])) << "write " << i << ": " << files[i].dump();
    EXPECT_TRUE(a.isDone(files.back())) << files.back().dump();
    testing::ExpectNoFailures(world);
}

// The disk refuses the write: the player reads "Not saved", the store holds what it held before, and what
// the game shows follows the store.
TEST_P(OneWritePerAction, AWriteThatFailsSaysNotSavedAndChangesNothing) {
    const PlayerAction& a = GetParam();
    TestWorld world;
    a.setUp(world);
    const json before = world.prefs->ToJson();
    const fs::path file = world.prefs->File();
    fs::remove(file);
    fs::create_directories(file);  // a folder in the file's place: the rename over it fails
    a.act(world);
    EXPECT_EQ(world.prefs->ToJson(), before);
    EXPECT_TRUE(a.isUndone(before));
    world.Frames(1);
    GameObject& canvas = world.At("Canvas");
    EXPECT_TRUE(canvas.Find(MenuManager::kMessagePopUp)->activeSelf());
    EXPECT_EQ(canvas.Find(MenuManager::kMessageTitle)->Get<Text>()->text, kNotSavedTitle);
    bool logged = false;
    for (const std::string& line : world.logLines())
        logged |= line.rfind("Preferences were not saved: ", 0) == 0 &&
                  line.find(file.string()) != std::string::npos;
    EXPECT_TRUE(logged);
    testing::ExpectNoFailures(world);
}

INSTANTIATE_TEST_SUITE_P(Actions, OneWritePerAction, ::testing::ValuesIn(PlayerActions()),
                         [](const auto& i) { return std::string(i.param.name); });

void CloseNotSavedMessage(TestWorld& world) {
    GameObject& canvas = world.At("Canvas");
    canvas.Get<MenuManager>()->ClosePopUpMenu(canvas.Find(MenuManager::kMessagePopUp));
    world.Seconds(1.3f);
}

// What each action leaves on screen and in the statics when its write failed, and that the player can try
// again once the disk takes writes.
TEST(NotSaved, TheLockTheGiftAndThePanelStayAsStored) {
    {
        SCOPED_TRACE("buy");
        TestWorld world;
        PlayerActions()[0].setUp(world);
        const fs::path file = world.prefs->File();
        fs::remove(file);
        fs::create_directories(file);
        PlayerActions()[0].act(world);
        ItemLock& lock = *world.At(kLockedShoe).Get<ItemLock>();
        world.Seconds(1.3f);
        EXPECT_FALSE(lock.unlocked);
        EXPECT_TRUE(lock.padlock->activeSelf());
        EXPECT_EQ(Purse::Balance(world.engine()), 1000);
        EXPECT_FALSE(world.At("Canvas/PopUpUnlock").activeSelf());  // the message took its place
        fs::remove(file);
        CloseNotSavedMessage(world);
        world.At(kLockedShoe).Get<Button>()->Click();
        world.Frames(1);
        PlayerActions()[0].act(world);
        EXPECT_TRUE(lock.unlocked);
        EXPECT_EQ(Purse::Balance(world.engine()), 1000 - kLockedShoePrice);
    }
    {
        SCOPED_TRACE("gift");
        TestWorld world;
        PlayerActions()[1].setUp(world);
        const fs::path file = world.prefs->File();
        fs::remove(file);
        fs::create_directories(file);
        PlayerActions()[1].act(world);
        world.Frames(1);
        EXPECT_TRUE(TimeReward::PokupiTimeNagradu);
        EXPECT_EQ(testing::TimerText(world), "00:00:00");
        fs::remove(file);
        CloseNotSavedMessage(world);
        PlayerActions()[1].act(world);
        EXPECT_FALSE(TimeReward::PokupiTimeNagradu);
        EXPECT_EQ(Purse::Balance(world.engine()), TimeReward::kGiftCoins);
    }
    {
        SCOPED_TRACE("day three");
        TestWorld world;
        PlayerActions()[2].setUp(world);
        fs::remove(world.prefs->File());
        fs::create_directories(world.prefs->File());
        PlayerActions()[2].act(world);
        // The panel leaves so the message shows; the count it showed is taken back.
        EXPECT_EQ(testing::StateOf(world, "DailyReward"), "DailyRewardDeparting");
        EXPECT_EQ(world.At(DailyRewards::kCoinLabel).Get<Text>()->text, "0");
    }
}

}  // namespace
}  // namespace velmora
