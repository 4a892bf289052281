// The purse: reading "Coins" back and its bounds; the list of unlocked items; the gift that restarts the
// countdown; the countdown keeping time across scenes and launches.
#include "rewards/purse.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/preference_store.h"
#include "platform/ui/text.h"
#include "rewards/rewards_world.h"
#include "rewards/time_reward.h"
#include "rewards/unlocked_items.h"
#include "shell/menu_manager.h"
#include "support/case_name.h"

namespace velmora {
namespace {

using testing::At;
using testing::TestWorld;

// ---------------------------------------------------------------- reading the balance

struct StoredCoins {
    const char* name;
    void (*store)(PreferenceStore&);
    int reads;
    bool logged;
};
void PrintTo(const StoredCoins& c, std::ostream* os) {
    *os << c.name;
}

class PurseReading : public ::testing::TestWithParam<StoredCoins> {};

TEST_P(PurseReading, ReadsTheStoredBalanceAndKeepsTheOtherEntries) {
    const StoredCoins& c = GetParam();
    TestWorld world;
    world.prefs->SetInt("LevelReward", 3);
    c.store(*world.prefs);
    EXPECT_EQ(Purse::Balance(world.engine()), c.reads);
    bool logged = false;
    for (const std::string& l : world.logLines()) logged |= l.find("\"Coins\"") != std::string::npos;
    EXPECT_EQ(logged, c.logged);
    EXPECT_EQ(world.prefs->GetInt("LevelReward"), 3);
    // The next coins replace a bad value.
    EXPECT_EQ(Purse::Add(world.engine(), 10), c.reads + 10);
    EXPECT_EQ(world.prefs->GetInt(Purse::kCoinsKey), c.reads + 10);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, PurseReading,
    ::testing::Values(StoredCoins{"Missing", [](PreferenceStore&) {}, 0, false},
                      StoredCoins{"Coins", [](PreferenceStore& p) { p.SetInt("Coins", 740); }, 740, false},
                      StoredCoins{"Zero", [](PreferenceStore& p) { p.SetInt("Coins", 0); }, 0, false},
                      StoredCoins{"Negative", [](PreferenceStore& p) { p.SetInt("Coins", -5); }, 0, true},
                      StoredCoins{"MinusOne", [](PreferenceStore& p) { p.SetInt("Coins", -1); }, 0, true},
                      StoredCoins{"Float", [](PreferenceStore& p) { p.SetFloat("Coins", 50.f); }, 0, true},
                      StoredCoins{"Text", [](PreferenceStore& p) { p.SetString("Coins", "lots"); }, 0, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Purse, AdditionsStopAtTheCapAndSpendingNeedsTheCoins) {
    struct Case {
        int start, add, after;
    } adds[] = {{0, 100, 100},
                {999'999'950, 100, Purse::kMaxCoins},
                {Purse::kMaxCoins, INT_MAX, Purse::kMaxCoins},
                {500, 0, 500},
                {500, -200, 500}};
    for (const Case& c : adds) {
        TestWorld world;
        world.prefs->SetInt(Purse::kCoinsKey, c.start);
        EXPECT_EQ(Purse::Add(world.engine(), c.add), c.after) << c.start << " + " << c.add;
        EXPECT_EQ(world.prefs->GetInt(Purse::kCoinsKey), c.after);
    }
    struct Spend {
        int start, price;
        bool taken;
        int after;
    } spends[] = {{300, 300, true, 0}, {300, 150, true, 150}, {299, 300, false, 299}, {0, 1, false, 0}};
    for (const Spend& c : spends) {
        TestWorld world;
        world.prefs->SetInt(Purse::kCoinsKey, c.start);
        EXPECT_EQ(Purse::Spend(world.engine(), c.price), c.taken) << c.start << " - " << c.price;
        EXPECT_EQ(Purse::Balance(world.engine()), c.after);
    }
}

// ---------------------------------------------------------------- the unlocked items

struct UnlockText {
    const char* name;
    const char* stored;
    const char* kept;  // formatted back
    std::vector<std::string> dropped;
};
void PrintTo(const UnlockText& c, std::ostream* os) {
    *os << c.name;
}

class UnlockList : public ::testing::TestWithParam<UnlockText> {};

TEST_P(UnlockList, KeepsTheEntriesThatReadAndDropsTheOthers) {
    const UnlockText& c = GetParam();
    std::vector<std::string> dropped;
    EXPECT_EQ(UnlockedItems::Format(UnlockedItems::Parse(c.stored, &dropped)), c.kept);
    EXPECT_EQ(dropped, c.dropped);
    // Stored, the dropped entries are logged with the key, and the next unlock writes the clean list.
    TestWorld world;
    world.prefs->SetString(UnlockedItems::kKey, c.stored);
    EXPECT_TRUE(UnlockedItems::Unlock(world.engine(), ItemId{"prince", 3}));
    int logged = 0;
    for (const std::string& l : world.logLines()) logged += l.find("\"UnlockedItems\"") != std::string::npos;
    EXPECT_EQ(logged, static_cast<int>(c.dropped.size()));
    const std::string expected = std::string(c.kept) + (*c.kept ? "," : "") + "prince:3";
    EXPECT_EQ(world.prefs->GetString(UnlockedItems::kKey), expected);
    EXPECT_FALSE(UnlockedItems::Unlock(world.engine(), ItemId{"prince", 3}));  // once is enough
}

INSTANTIATE_TEST_SUITE_P(
    Stored, UnlockList,
    ::testing::Values(
        UnlockText{"Empty", "", "", {}}, UnlockText{"TwoItems", "dress:14,shoes:9", "dress:14,shoes:9", {}},
        UnlockText{"EveryCategory",
                   "hair:0,shirt:1,pants:2,pompom:3,socks:4,prince:5",
                   "hair:0,shirt:1,pants:2,pompom:3,socks:4,prince:5",
                   {}},
        UnlockText{"Repeated", "dress:14,dress:14", "dress:14", {}},
        UnlockText{"UnknownCategory", "hat:2,dress:1", "dress:1", {"hat:2"}},
        UnlockText{
            "Malformed",
            "dress:x,:4,shoes:,shoes:-1, dress:2,dress:2 ,dress:99999,shoes:3:4,dress:12",
            "dress:12",
            {"dress:x", ":4", "shoes:", "shoes:-1", " dress:2", "dress:2 ", "dress:99999", "shoes:3:4"}},
        UnlockText{"EmptyPieces", ",dress:1,,", "dress:1", {"", "", ""}}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the gift

TEST(Gift, CollectsOnceRunOutAndStartsTheCountdownAgain) {
    TestWorld world;
    world.prefs->SetFloat(TimeReward::kCounterKey, 30.f);
    world.Load("Main");
    world.Seconds(1);
    // Still running: a tap on the timer does nothing.
    testing::TapAfterAFrame(world, "GiftTimer");
    EXPECT_EQ(Purse::Balance(world.engine()), 0);
    world.Seconds(30);
    EXPECT_EQ(testing::TimerText(world), "00:00:00");
    EXPECT_TRUE(TimeReward::PokupiTimeNagradu);
    testing::TapAfterAFrame(world, "GiftTimer");
    EXPECT_EQ(Purse::Balance(world.engine()), TimeReward::kGiftCoins);
    EXPECT_FALSE(TimeReward::PokupiTimeNagradu);
    EXPECT_EQ(world.prefs->GetFloat(TimeReward::kCounterKey), TimeReward::kFullTime);  // stored at once
    world.Frames(1);
    EXPECT_EQ(testing::TimerText(world), "02:59:59");
    // The gift comes once a countdown: the menu's gift button now collects nothing.
    testing::TapAfterAFrame(world, "Canvas/MainMenu/GiftButton");
    EXPECT_EQ(Purse::Balance(world.engine()), TimeReward::kGiftCoins);
    world.Seconds(2);
    // The purse chip has counted up to the balance.
    EXPECT_EQ(world.At("PurseChip/Text").Get<Text>()->text, "250");
    testing::ExpectNoFailures(world);
}

// The menu's Gift button opens the special offer, which is the countdown's gift: while the countdown runs it
// says when the gift will be ready and OK only closes it; once it has run out it names the coins and its
// button takes them.
TEST(Gift, TheGiftButtonSaysWhenTheGiftIsReadyAndTakesItOnceItIs) {
    TestWorld world;
    world.prefs->SetFloat(TimeReward::kCounterKey, 30.f);
    world.Load("Main");
    world.Seconds(1);
    const std::string offer = "Canvas/PopUps/PopUpSpecialOffer";
    const std::string body = offer + "/AnimationHolder/Body";
    auto said = [&] { return world.At(body + "/ContentHolder/TextMessage").Get<Text>()->text; };
    auto button = [&] { return world.At(body + "/ButtonOk/Caption").Get<Text>()->text; };

    testing::TapAfterAFrame(world, "Canvas/MainMenu/GiftButton");
    world.Seconds(0.5f);
    ASSERT_TRUE(world.At(offer).activeSelf());
    EXPECT_EQ(MenuManager::popupType, MenuManager::kSpecialOfferOpen);
    EXPECT_EQ(said(), "Your gift is ready in\n00:00:28");
    EXPECT_EQ(button(), "OK");
    world.Seconds(1);
    EXPECT_EQ(said(), "Your gift is ready in\n00:00:27");  // it counts down as it is shown
    testing::TapAfterAFrame(world, body + "/ButtonOk");
    world.Seconds(1.3f);
    EXPECT_FALSE(world.At(offer).activeSelf());
    EXPECT_EQ(MenuManager::popupType, 1);
    EXPECT_EQ(Purse::Balance(world.engine()), 0);

    world.Seconds(30);
    testing::TapAfterAFrame(world, "Canvas/MainMenu/GiftButton");
    world.Seconds(0.5f);
    EXPECT_EQ(said(), "Your gift is ready:\n250 coins!");
    EXPECT_EQ(button(), "TAKE");
    EXPECT_EQ(Purse::Balance(world.engine()), 0);  // opening it takes nothing
    testing::TapAfterAFrame(world, body + "/ButtonOk");
    EXPECT_EQ(Purse::Balance(world.engine()), TimeReward::kGiftCoins);
    EXPECT_EQ(world.prefs->GetFloat(TimeReward::kCounterKey), TimeReward::kFullTime);
    EXPECT_EQ(MenuManager::popupType, 1);
    world.Seconds(1.3f);
    EXPECT_FALSE(world.At(offer).activeSelf());
    // The next one is three hours away.
    testing::TapAfterAFrame(world, "Canvas/MainMenu/GiftButton");
    world.Seconds(0.5f);
    EXPECT_EQ(said().rfind("Your gift is ready in\n02:59:", 0), 0u) << said();
    testing::ExpectNoFailures(world);
}

// ---------------------------------------------------------------- the countdown across scenes

// Launched at 10:00, a minute in "Main", ten minutes in the wardrobe, quit there; launched again at 12:00:
// two hours have passed and the countdown shows no more than the hour left.
TEST(CountdownAcrossScenes, CountsTheTimeInEveryOtherSceneAndAway) {
    TestWorld world;
    world.clock->Set(At(2024, 3, 7, 10, 0, 0));
    world.Load("Main");
    world.Seconds(60);
    world.Load("DressUp");
    world.Seconds(600, 1.f);
    world.engine().Quit();
    world.Relaunch();
    world.clock->Set(At(2024, 3, 7, 12, 0, 0));
    world.Load("Main");
    world.Frames(1);
    // In the whole seconds the timer shows (the frames' float sum drifts by a fraction of a second).
    EXPECT_LE(static_cast<int>(TimeReward::CounterTime), 3600);
    EXPECT_GT(TimeReward::CounterTime, 3590.f);
    EXPECT_EQ(testing::TimerText(world), "00:59:59");
    // A launch with the clock set back an hour adds nothing.
    world.engine().Quit();
    world.Relaunch();
    world.clock->Set(At(2024, 3, 7, 11, 0, 0));
    world.Load("Main");
    world.Frames(1);
    EXPECT_LE(static_cast<int>(TimeReward::CounterTime), 3600);
    EXPECT_GT(TimeReward::CounterTime, 3580.f);
    testing::ExpectNoFailures(world);
}

}  // namespace
}  // namespace velmora
