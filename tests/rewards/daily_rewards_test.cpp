// The daily reward: which day of the cycle a launch shows, the coin count, the sixth day, the visit time
// written at pause and quit, a panel made twice on one new day, and a visit time the culture cannot read.
#include "rewards/daily_rewards.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/rewards_world.h"

namespace velmora {
namespace {

using testing::At;
using testing::StateOf;
using testing::TestWorld;

constexpr const char* kCoins = DailyRewards::kCoinLabel;

bool IsWhite(TestWorld& world, int day) {
    const Color c = world.At("Day" + std::to_string(day) + "/Image").Get<Image>()->color;
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 1;
}

// The day the panel came in with (its image highlighted, its animation playing), or 0 for no panel.
int ShownDay(TestWorld& world) {
    int shown = 0;
    for (int n = 1; n <= DailyRewards::kDays; ++n) {
        if (!IsWhite(world, n)) continue;
        EXPECT_EQ(shown, 0) << "two days highlighted";
        EXPECT_EQ(StateOf(world, "Day" + std::to_string(n)), "DailyRewardDay");
        shown = n;
    }
    EXPECT_EQ(StateOf(world, "DailyReward"), shown ? "DailyRewardArrival" : "Hidden");
    return shown;
}

// A launch of "Main" at `today` after a last visit at `last` (none: the first run) with `stored` in the
// store.
void Launch(TestWorld& world, std::optional<DateTime> last, int stored, DateTime today) {
    if (last)
        world.prefs->SetString(DailyRewards::kVisitKey, world.engine().services().culture->General(*last));
    world.prefs->SetInt(DailyRewards::kLevelKey, stored);
    world.clock->Set(today);
    world.Load("Main");
}

struct DayCase {
    const char* name;
    DateTime last, today;
    int stored;
    int shown;  // 0: no panel, the stored day stays
};

void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class DayChange : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayChange, DecidesTheDayShown) {
    const DayCase& c = GetParam();
    TestWorld world;
    Launch(world, c.last, c.stored, c.today);
    EXPECT_EQ(ShownDay(world), c.shown);
    EXPECT_EQ(world.prefs->GetInt(DailyRewards::kLevelKey), c.shown ? c.shown : c.stored);
    EXPECT_EQ(DailyRewards::LevelReward, c.shown ? c.shown : c.stored);
    EXPECT_EQ(world.At(kCoins).Get<Text>()->text, "0");
    testing::ExpectNoFailures(world);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, DayChange,
    ::testing::Values(
        // Same month and year: one day on is the next day, more is a broken cycle, none or back the same day.
        DayCase{"NextDayInTheMonth", At(2024, 3, 15, 23, 59, 59), At(2024, 3, 16, 0, 0, 1), 2, 3},
        DayCase{"AfterTheSixthDayComesTheFirst", At(2024, 3, 15), At(2024, 3, 16), 6, 1},
        DayCase{"TwoDaysOnBreaksTheCycle", At(2024, 3, 15), At(2024, 3, 17), 4, 1},
        DayCase{"SameDay", At(2024, 3, 15, 8), At(2024, 3, 15, 22), 3, 0},
        DayCase{"ClockSetBackInTheMonth", At(2024, 3, 17), At(2024, 3, 15), 3, 0},
        // A later year: only the 31st followed by a 1st is the next day; the months are not compared.
        DayCase{"NewYear", At(2023, 12, 31, 23), At(2024, 1, 1, 1), 2, 3},
        DayCase{"NewYearAfterThe30th", At(2023, 12, 30), At(2024, 1, 1), 2, 1},
        DayCase{"NewYearOnThe2nd", At(2023, 12, 31), At(2024, 1, 2), 2, 1},
        DayCase{"YearsApartFromA31stToA1st", At(2022, 3, 31), At(2024, 6, 1), 1, 2},
        // Another month: the 1st after the last day of the visit's month, whichever month that was.
        DayCase{"FirstAfterA31DayMonth", At(2024, 1, 31), At(2024, 2, 1), 4, 5},
        DayCase{"FirstAfterA30DayMonth", At(2024, 6, 30), At(2024, 7, 1), 5, 6},
        DayCase{"MonthsNeedNotBeAdjacent", At(2024, 3, 31), At(2024, 5, 1), 2, 3},
        DayCase{"AfterThe30thOfAprilWithDaySixStored", At(2024, 4, 30), At(2024, 5, 1), 6, 1},
        DayCase{"The29thOfAprilIsNotItsLast", At(2024, 4, 29), At(2024, 5, 1), 3, 1},
        DayCase{"The30thOfJanuaryIsNotItsLast", At(2024, 1, 30), At(2024, 2, 1), 3, 1},
        DayCase{"February28th", At(2023, 2, 28), At(2023, 3, 1), 1, 2},
        DayCase{"February28thInALeapYear", At(2024, 2, 28), At(2024, 3, 1), 1, 2},
        DayCase{"February29th", At(2024, 2, 29), At(2024, 3, 1), 2, 3},
        DayCase{"February27th", At(2024, 2, 27), At(2024, 3, 1), 2, 1},
        DayCase{"NotTheFirstOfTheMonth", At(2024, 3, 31), At(2024, 4, 2), 2, 1},
        DayCase{"ClockSetBackAMonthToA1st", At(2024, 4, 2), At(2024, 3, 1), 2, 1},
        // An earlier year compares like the same year: the day within the month decides.
        DayCase{"ClockSetBackAYear", At(2025, 3, 5), At(2024, 3, 6), 2, 3}),
    [](const ::testing::TestParamInfo<DayCase>& i) { return std::string(i.param.name); });

TEST(DailyRewardsTest, TheFirstRunShowsNoPanelAndStoresDayZero) {
    TestWorld world;
    world.clock->Set(At(2024, 3, 7));
    world.Load("Main");
    EXPECT_EQ(ShownDay(world), 0);
    EXPECT_EQ(world.prefs->GetInt(DailyRewards::kLevelKey, -1), 0);
    EXPECT_FALSE(world.prefs->HasKey(DailyRewards::kVisitKey));
    EXPECT_EQ(world.At(kCoins).Get<Text>()->text, "0");
    // Leaving stores the visit, so the next day's launch shows day one.
    world.Relaunch();
    world.clock->Set(At(2024, 3, 8));
    world.Load("Main");
    EXPECT_EQ(ShownDay(world), 1);
}

// Launches on consecutive days, the reward taken with the panel's own button each day.
TEST(DailyRewardsTest, ConsecutiveDaysGoThroughTheCycleWithTheCoinsCounted) {
    TestWorld world;
    world.clock->Set(At(2024, 3, 6));
    world.Load("Main");
    const int expected[] = {1, 2, 3, 4, 5, 6, 1};
    for (int i = 0; i < 7; ++i) {
        world.Relaunch();
        world.clock->Set(At(2024, 3, 7 + i));
        world.Load("Main");
        ASSERT_EQ(ShownDay(world), expected[i]) << "day " << i + 1;
        world.Seconds(1.2f);  // the panel has come in
        const bool sixth = expected[i] == 6;
        testing::TapAfterAFrame(world,
                                sixth ? "Day6/CloseButton" : "DailyReward/AnimationHolder/Body/TakeButton");
        // The sixth day shows its surprise before the panel leaves.
        world.Seconds(sixth ? 2.2f : 1.5f);
        EXPECT_EQ(world.At(kCoins).Get<Text>()->text, sixth ? "0" : std::to_string(expected[i] * 100));
        EXPECT_EQ(StateOf(world, "DailyReward"), "DailyRewardDeparting");
        EXPECT_FALSE(world.At("DailyReward/Dim").activeSelf());  // the menu below takes presses again
    }
    testing::ExpectNoFailures(world);
}

struct CountedDay : ::testing::Test {
    TestWorld world;
    DailyRewards* rewards = nullptr;
    void Open(int day) {
        Launch(world, At(2024, 3, 7, 20), day - 1, At(2024, 3, 8, 9));
        ASSERT_EQ(ShownDay(world), day);
        rewards = world.At("DailyReward").Get<DailyRewards>();
    }
    std::string Coins() { return world.At(kCoins).Get<Text>()->text; }
};

TEST_F(CountedDay, DayThreeCountsInTenStepsThenThePanelLeaves) {
    Open(3);
    world.Seconds(1.2f);
    rewards->Collect();
    std::vector<std::string> shown{Coins()};  // the count's first step comes at once
    std::vector<double> at{world.engine().time().time};
    double departing = -1;
    while (world.engine().time().time < 3 && departing < 0) {
        world.Frames(1);
        if (Coins() != shown.back()) {
            shown.push_back(Coins());
            at.push_back(world.engine().time().time);
        }
        if (StateOf(world, "DailyReward") == "DailyRewardDeparting") departing = world.engine().time().time;
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"30", "60", "90", "120", "150", "180", "210", "240", "270", "300"}));
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.07 - 1e-6);
    // 0.07 s after the last step the visit is recorded, 0.2 s later the panel leaves.
    ASSERT_GT(departing, 0);
    EXPECT_GE(departing - at.back(), 0.27 - 1e-6);
    EXPECT_LT(departing - at.back(), 0.27 + 2.0 / 60);
    const std::string visit = world.prefs->GetString(DailyRewards::kVisitKey);
    EXPECT_EQ(Culture::Invariant().Parse(visit), At(2024, 3, 8, 9, 0, 2)) << visit;
}

TEST_F(CountedDay, ASecondPressCountsNothingMore) {
    Open(2);
    rewards->Collect();
    world.Frames(3);
    testing::TapAfterAFrame(world, "DailyReward/AnimationHolder/Body/TakeButton");
    rewards->TakeReward();
    world.Seconds(3);
    EXPECT_EQ(Coins(), "200");
}

TEST_F(CountedDay, TheSixthDayCountsNothingAndStaysUntilClosed) {
    Open(6);
    world.Seconds(1.2f);
    EXPECT_TRUE(world.At("Day6/CloseButton").activeInHierarchy());
    rewards->Collect();
    world.Seconds(2);
    EXPECT_EQ(Coins(), "0");
    EXPECT_NE(StateOf(world, "DailyReward"), "DailyRewardDeparting");
    EXPECT_TRUE(world.At("Day6").activeSelf());
    rewards->HideAfterSixtDay();
    world.Seconds(0.5f);
    EXPECT_EQ(StateOf(world, "DailyReward"), "DailyRewardDeparting");
    for (int n = 1; n <= DailyRewards::kDays; ++n)
        EXPECT_FALSE(world.At("Day" + std::to_string(n)).activeSelf());
}

TEST_F(CountedDay, AnAmountThatIsNoMultipleOfTenEndsOnItsSum) {
    Open(1);
    world.At(kCoins).Get<Text>()->SetText("7");
    rewards->StartSequence("moneyCounter", Value(105));
    world.Seconds(2);
    EXPECT_EQ(Coins(), "112");
    EXPECT_EQ(StateOf(world, "DailyReward"), "DailyRewardDeparting");
}

TEST(DailyRewardsTest, PauseAndQuitRecordTheVisitButResumeDoesNot) {
    TestWorld world;
    Launch(world, At(2024, 3, 7), 1, At(2024, 3, 8, 13, 14, 15));
    world.engine().Pause(true);
    EXPECT_EQ(world.prefs->GetString(DailyRewards::kVisitKey), "03/08/2024 13:14:15");
    world.clock->Set(At(2024, 3, 8, 14));
    world.engine().Pause(false);
    EXPECT_EQ(world.prefs->GetString(DailyRewards::kVisitKey), "03/08/2024 13:14:15");
    world.clock->Set(At(2024, 3, 8, 15, 0, 1));
    world.engine().Quit();
    EXPECT_EQ(world.prefs->GetString(DailyRewards::kVisitKey), "03/08/2024 15:00:01");
}

// "Main" is made afresh at every return to the main menu; before the visit time holds today (the sixth day
// closes with no count, and no pause came), the old date would otherwise advance the day a second time.
TEST(DailyRewardsTest, APanelMadeAgainOnTheSameNewDayDoesNotAdvanceAgain) {
    TestWorld world;
    Launch(world, At(2024, 3, 7), 5, At(2024, 3, 8, 9));
    ASSERT_EQ(ShownDay(world), 6);
    world.At("DailyReward").Get<DailyRewards>()->HideAfterSixtDay();
    world.Seconds(1);
    world.Load("GirlSelection");
    world.Seconds(1);
    world.Load("Main");
    EXPECT_EQ(ShownDay(world), 0);
    EXPECT_EQ(world.prefs->GetInt(DailyRewards::kLevelKey), 6);
    EXPECT_EQ(world.prefs->GetString(DailyRewards::kVisitKey),
              "03/07/2024 09:00:00");  // the stored key keeps its meaning
    // The next date in the same run is a new day again.
    world.clock->Set(At(2024, 3, 9, 0, 0, 5));
    world.Load("Main");
    EXPECT_EQ(ShownDay(world), 1);
}

// The device's culture changed since the visit was stored, or the file was edited by hand.
TEST(DailyRewardsTest, AVisitTimeTheCultureCannotReadShowsNoPanelAndSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"Thursday, March 7, 2024 10:00:00 AM", "\"Thursday, March 7, 2024 10:00:00 AM\""},
        {"03/07/2024\x1b[2J 10:00:00",
         "\"03/07/2024\\u001b[2J 10:00:00\""},  // no terminal codes reach the log
    };
    for (const auto& [stored, quoted] : cases) {
        TestWorld world;
        world.prefs->SetString(DailyRewards::kVisitKey, stored);
        world.prefs->SetInt(DailyRewards::kLevelKey, 4);
        world.clock->Set(At(2024, 3, 8));
        world.Load("Main");
        world.Frames(2);
        EXPECT_EQ(ShownDay(world), 0);
        EXPECT_EQ(world.prefs->GetInt(DailyRewards::kLevelKey), 4);
        EXPECT_EQ(DailyRewards::LevelReward, 4);
        EXPECT_EQ(world.At(kCoins).Get<Text>()->text, "0");
        EXPECT_TRUE(world.LogHas(std::string("Failure in DailyRewards.OnCreated: the stored \"VremeQuit\" ") +
                                 quoted + " is not a date and time the invariant culture reads"))
            << world.logLines().back();
        // The game goes on, and leaving records a visit it can read.
        world.engine().Quit();
        EXPECT_EQ(world.prefs->GetString(DailyRewards::kVisitKey), "03/08/2024 09:00:00");
    }
}

}  // namespace
}  // namespace velmora
