// The purse: reading "Coins" back and its bounds; the list of unlocked items; the gift that restarts the
// countdown; the countdown keeping time across scenes and launches.
#include "rewards/purse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/preference_store.h"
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
    const int next = std::min(c.reads + 10, Purse::kMaxCoins);
    EXPECT_EQ(Purse::Add(world.engine(), 10), next);
    EXPECT_EQ(world.prefs->GetInt(Purse::kCoinsKey), next);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, PurseReading,
    ::testing::Values(
        StoredCoins{"Missing", [](PreferenceStore&) {}, 0, false},
        StoredCoins{"Coins", [](PreferenceStore& p) { p.SetInt("Coins", 740); }, 740, false},
        StoredCoins{"Zero", [](PreferenceStore& p) { p.SetInt("Coins", 0); }, 0, false},
        StoredCoins{"Negative", [](PreferenceStore& p) { p.SetInt("Coins", -5); }, 0, true},
        StoredCoins{"MinusOne", [](PreferenceStore& p) { p.SetInt("Coins", -1); }, 0, true},
        StoredCoins{"AtTheCap", [](PreferenceStore& p) { p.SetInt("Coins", Purse::kMaxCoins); },
                    Purse::kMaxCoins, false},
        StoredCoins{"AboveTheCap", [](PreferenceStore& p) { p.SetInt("Coins", Purse::kMaxCoins + 1); },
                    Purse::kMaxCoins, true},
        StoredCoins{"IntMax", [](PreferenceStore& p) { p.SetInt("Coins", INT_MAX); }, Purse::kMaxCoins, true},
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
    // Stored, the dropped entries are logged with the key as the list is read (a few by name, the rest
    // counted), and the next unlock writes the clean list in its one form.
    TestWorld world;
    world.prefs->SetString(UnlockedItems::kKey, c.stored);
    EXPECT_FALSE(UnlockedItems::IsUnlocked(world.engine(), ItemId{"shoes", 17}));
    const size_t named = std::min(c.dropped.size(), UnlockedItems::kLoggedDrops);
    EXPECT_EQ(testing::LinesWith(world, "\"UnlockedItems\""), named + (c.dropped.size() > named ? 1 : 0));
    EXPECT_TRUE(UnlockedItems::Unlock(world.engine(), ItemId{"shoes", 17}));
    const std::string expected = std::string(c.kept) + (*c.kept ? "," : "") + "shoes:17";
    EXPECT_EQ(world.prefs->GetString(UnlockedItems::kKey), expected);
    EXPECT_FALSE(UnlockedItems::Unlock(world.engine(), ItemId{"shoes", 17}));  // once is enough
}

INSTANTIATE_TEST_SUITE_P(
    Stored, UnlockList,
    ::testing::Values(
        UnlockText{"Empty", "", "", {}}, UnlockText{"TwoItems", "dress:11,shoes:9", "dress:11,shoes:9", {}},
        UnlockText{"EveryCategory",
                   "hair:0,shirt:1,pants:2,pompom:3,socks:4,prince:3",
                   "hair:0,shirt:1,pants:2,pompom:3,socks:4,prince:3",
                   {}},
        UnlockText{"Repeated", "dress:11,dress:11", "dress:11", {}},
        // Leading zeros name the same item, which is written back once and plainly.
        UnlockText{"LeadingZeros", "socks:0016,socks:16,hair:015,shoes:00", "socks:16,hair:15,shoes:0", {}},
        UnlockText{"UnknownCategory", "hat:2,dress:1", "dress:1", {"hat:2"}},
        // Each category's last item, then the first number past each list.
        UnlockText{
            "PastTheLists",
            "hair:15,dress:11,shirt:9,pants:11,pompom:18,socks:18,shoes:18,prince:3,hair:16,dress:12,"
            "shirt:10,pants:12,pompom:19,socks:19,prince:4",
            "hair:15,dress:11,shirt:9,pants:11,pompom:18,socks:18,prince:3",
            {"shoes:18", "hair:16", "dress:12", "shirt:10", "pants:12", "pompom:19", "socks:19", "prince:4"}},
        UnlockText{
            "Malformed",
            "dress:x,:4,shoes:,shoes:-1, dress:2,dress:2 ,dress:99999999999999999999,shoes:3:4,dress:10",
            "dress:10",
            {"dress:x", ":4", "shoes:", "shoes:-1", " dress:2", "dress:2 ", "dress:99999999999999999999",
             "shoes:3:4"}},
        UnlockText{"EmptyPieces", ",dress:1,,", "dress:1", {"", "", ""}}),
    [](const auto& i) { return std::string(i.param.name); });

// The padlocks, the prince's badge and the random unlock read the list many times a scene: it is parsed
// (and its faults logged) once for each text the store holds, and only the items the game has are kept,
// so a list of thousands of entries comes back as at most one entry an item.
TEST(UnlockedList, IsReadOnceForEachStoredTextAndKeepsOnlyTheGamesItems) {
    TestWorld world;
    std::string stored;
    for (int i = 0; i < 85'000; ++i) stored += (i ? ",hair:" : "hair:") + std::to_string(i);
    world.prefs->SetString(UnlockedItems::kKey, stored);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(UnlockedItems::IsUnlocked(world.engine(), ItemId{"hair", 15}));
    EXPECT_EQ(UnlockedItems::Read(world.engine()).items.size(), 16u);
    EXPECT_EQ(testing::LinesWith(world, "\"UnlockedItems\""), UnlockedItems::kLoggedDrops + 1);
    EXPECT_TRUE(world.LogHas("Dropped " + std::to_string(85'000 - 16 - UnlockedItems::kLoggedDrops) +
                             " more entries of \"UnlockedItems\""));
    EXPECT_TRUE(UnlockedItems::Unlock(world.engine(), ItemId{"dress", 10}));
    std::string kept;
    for (int i = 0; i < 16; ++i) kept += "hair:" + std::to_string(i) + ",";
    EXPECT_EQ(world.prefs->GetString(UnlockedItems::kKey), kept + "dress:10");
    // The clean list has nothing to log; another text is read afresh.
    world.log_->ClearLines();
    EXPECT_TRUE(UnlockedItems::IsUnlocked(world.engine(), ItemId{"dress", 10}));
    EXPECT_TRUE(world.logLines().empty());
    world.prefs->SetString(UnlockedItems::kKey, "dress:10,dress:12");
    EXPECT_TRUE(UnlockedItems::IsUnlocked(world.engine(), ItemId{"dress", 10}));
    EXPECT_EQ(testing::LinesWith(world, "\"UnlockedItems\""), 1u);
}

// A value that is not a text unlocks nothing; it is logged as it is read, once, and the next unlock
// replaces it.
TEST(UnlockedList, AValueOfAnotherTypeIsLoggedWhenReadAndReplacedAtTheNextUnlock) {
    TestWorld world;
    world.prefs->SetInt(UnlockedItems::kKey, 16);
    EXPECT_FALSE(UnlockedItems::IsUnlocked(world.engine(), ItemId{"shoes", 16}));
    EXPECT_FALSE(UnlockedItems::IsUnlocked(world.engine(), ItemId{"shoes", 17}));
    EXPECT_EQ(testing::LinesWith(world, "\"UnlockedItems\" is not a text"), 1u);
    EXPECT_TRUE(UnlockedItems::Unlock(world.engine(), ItemId{"shoes", 16}));
    EXPECT_EQ(world.prefs->GetString(UnlockedItems::kKey), "shoes:16");
    EXPECT_TRUE(UnlockedItems::IsUnlocked(world.engine(), ItemId{"shoes", 16}));
    // An item the game does not have is refused, not stored.
    EXPECT_THROW(UnlockedItems::Unlock(world.engine(), ItemId{"shoes", 18}), std::invalid_argument);
    EXPECT_EQ(world.prefs->GetString(UnlockedItems::kKey), "shoes:16");
}

// The counts the unlock list reads by are the wardrobe's list lengths and the prince display's.
TEST(UnlockedList, KnowsAsManyItemsAsTheWardrobeHas) {
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/wardrobe.json");
    const nlohmann::json wardrobe = nlohmann::json::parse(in);
    const std::map<std::string, std::string> names = {
        {"hair", "hair"},       {"dress", "dress"}, {"shirt", "shirt"}, {"pants", "pants"},
        {"headWear", "pompom"}, {"bag", "socks"},   {"shoes", "shoes"}};
    std::set<std::string> seen;
    for (const nlohmann::json& c : wardrobe["categories"]) {
        const std::string name = names.at(c["category"].get<std::string>());
        const size_t i = static_cast<size_t>(std::find_if(std::begin(UnlockedItems::kCategories),
                                                          std::end(UnlockedItems::kCategories),
                                                          [&](const char* n) { return name == n; }) -
                                             std::begin(UnlockedItems::kCategories));
        ASSERT_LT(i, UnlockedItems::kCategoryCount) << name;
        EXPECT_EQ(UnlockedItems::kItemCounts[i], static_cast<int>(c["icons"].size())) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 7u);
    TestWorld world;
    world.Load("BoySelection");
    EXPECT_EQ(UnlockedItems::kItemCounts[UnlockedItems::kCategoryCount - 1],
              static_cast<int>(world.At("Canvas/Panel/Bg/Prince").childCount()))
        << "the princes";
}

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
