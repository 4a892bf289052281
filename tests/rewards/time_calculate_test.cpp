// The away time: the first run, spans measured at launch (days folded into hours, a clock set back), the
// measurement on resume, the stored texts in each culture read back to the second, and texts the culture
// cannot read.
#include "rewards/time_calculate.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/storage/preference_store.h"
#include "rewards/rewards_world.h"

namespace velmora {
namespace {

using testing::At;
using testing::TestWorld;

const DateTime kLeft = At(2024, 3, 7, 11, 58, 30);

// The splash makes the measurement when it loads; it lives on beside the later scenes.
void LaunchSplash(TestWorld& world, DateTime now, const Culture& culture = Culture::Invariant()) {
    world.engine().services().culture = &culture;
    world.clock->Set(now);
    world.Load("Splash");
}

// A first run left at kLeft, then a launch at `back`.
void LeaveAndComeBack(TestWorld& world, DateTime back, const Culture& culture = Culture::Invariant()) {
    LaunchSplash(world, kLeft, culture);
    world.Relaunch();  // quitting records the leaving time
    world.log_->ClearLines();
    LaunchSplash(world, back, culture);
}

TEST(TimeCalculateTest, TheFirstRunStoresTheLaunchAsNoRealLeavingTime) {
    TestWorld world;
    LaunchSplash(world, kLeft);
    EXPECT_EQ(world.prefs->GetString(TimeCalculate::kLeavingKey), "Thursday, 07 March 2024 11:58:30");
    EXPECT_EQ(world.prefs->GetInt(TimeCalculate::kCheckKey, -1), 0);
    EXPECT_EQ(TimeCalculate::totalSecondsInt, 0);
    EXPECT_TRUE(world.logLines().empty());
    // The object outlives the splash.
    world.Seconds(3);
    ASSERT_EQ(world.engine().CurrentSceneName(), "Main");
    ASSERT_NE(world.engine().Find("TimeCalculate"), nullptr);
    EXPECT_EQ(world.engine().Find("TimeCalculate")->scene(), &world.engine().SurvivingScene());
}

struct AwayCase {
    const char* name;
    DateTime back;
    int total;
    std::vector<std::string> log;
};

void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class AwayTime : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayTime, IsMeasuredAtLaunch) {
    const AwayCase& c = GetParam();
    TestWorld world;
    LeaveAndComeBack(world, c.back);
    EXPECT_EQ(TimeCalculate::totalSecondsInt, c.total);
    EXPECT_EQ(world.logLines(), c.log);
    EXPECT_EQ(world.prefs->GetInt(TimeCalculate::kCheckKey), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, AwayTime,
    ::testing::Values(
        AwayCase{
            "HoursMinutesSeconds", At(2024, 3, 7, 14, 1, 34), 7384, {"duzina:1", "Proslo je ukupno: 7384"}},
        AwayCase{"None", kLeft, 0, {"duzina:1", "Proslo je ukupno: 0"}},
        AwayCase{"ADayFoldedIntoHours",
                 At(2024, 3, 8, 13, 58, 35),
                 26 * 3600 + 5,
                 {"duzina:2", "UkupnoSek sati posle konverzije iz dana:26", "Proslo je ukupno: 93605"}},
        AwayCase{"ManyDays",
                 At(2024, 4, 16, 11, 58, 30),
                 40 * 24 * 3600,
                 {"duzina:2", "UkupnoSek sati posle konverzije iz dana:960", "Proslo je ukupno: 3456000"}},
        // A clock set back is no time away, though the pieces cut from the span (-05:30:00; -1.02:00:05,
        // whose folded hours lose the sign) are logged as they read.
        AwayCase{"ClockSetBack", At(2024, 3, 7, 6, 28, 30), 0, {"duzina:1", "Proslo je ukupno: 0"}},
        AwayCase{
            "ClockSetBackFiftyMinutes", At(2024, 3, 7, 11, 8, 30), 0, {"duzina:1", "Proslo je ukupno: 0"}},
        AwayCase{"ClockSetBackMoreThanADay",
                 At(2024, 3, 6, 9, 58, 25),
                 0,
                 {"duzina:2", "UkupnoSek sati posle konverzije iz dana:22", "Proslo je ukupno: 0"}},
        // Longer away than an int counts in seconds: the longest it holds, not a wrapped-round negative.
        AwayCase{"ACenturyAndMore",
                 At(2100, 3, 7, 11, 58, 30),
                 INT_MAX,
                 {"duzina:2", "UkupnoSek sati posle konverzije iz dana:666192",
                  "Proslo je ukupno: " + std::to_string(INT_MAX)}}),
    [](const ::testing::TestParamInfo<AwayCase>& i) { return std::string(i.param.name); });

// Without a "CounterStamp" (a data folder from before it) the countdown takes the away time: a leaving time
// ahead of the clock leaves it where it was, never above where it stood.
TEST(TimeCalculateTest, ALeavingTimeAheadOfTheClockLeavesTheCountdownWhereItWas) {
    const std::pair<const char*, DateTime> cases[] = {
        {"TwoAndAHalfHours", kLeft.AddSeconds(2 * 3600 + 30 * 60)},
        {"FiftyMinutes", kLeft.AddSeconds(50 * 60)},
        {"ThreeDays", kLeft.AddSeconds(3 * 86400)},
        {"TheYear9999", At(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& [name, leaving] : cases) {
        SCOPED_TRACE(name);
        TestWorld world;
        world.clock->Set(kLeft);
        world.prefs->SetString(TimeCalculate::kLeavingKey, world.engine().Require<Culture>().Full(leaving));
        world.prefs->SetInt(TimeCalculate::kCheckKey, 1);
        world.prefs->SetFloat("CounterTime", 10000.f);  // 2:46:40
        world.Load("Splash");
        EXPECT_EQ(TimeCalculate::totalSecondsInt, 0);
        world.Load("Main");
        world.Frames(1);
        EXPECT_EQ(testing::TimerText(world), "02:46:39");
    }
}

struct ResumeTest : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        LeaveAndComeBack(world, At(2024, 3, 7, 14, 1, 34));
        ASSERT_EQ(TimeCalculate::totalSecondsInt, 7384);
        world.log_->ClearLines();
    }
};

TEST_F(ResumeTest, APauseOfNinetySecondsIsMeasuredOnResume) {
    world.clock->Set(At(2024, 3, 7, 15, 0, 0));
    world.engine().Pause(true);
    EXPECT_EQ(world.prefs->GetString(TimeCalculate::kLeavingKey), "Thursday, 07 March 2024 15:00:00");
    world.clock->Set(At(2024, 3, 7, 15, 1, 30));
    world.engine().Pause(false);
    EXPECT_EQ(TimeCalculate::totalSecondsInt, 90);
    EXPECT_EQ(TimeCalculate::Time, "00:01:30");
    EXPECT_EQ(world.logLines(), (std::vector<std::string>{"Duration: 00:01:30", "duzina:1",
                                                          "Sati :00 Minuti: 01 Sekunde: 30"}));
}

TEST_F(ResumeTest, AResumeWithNoRealLeavingTimeMeasuresNothing) {
    world.prefs->SetInt(TimeCalculate::kCheckKey, 0);
    world.clock->Set(At(2024, 3, 7, 18));
    world.engine().Pause(false);
    EXPECT_EQ(TimeCalculate::totalSecondsInt, 7384);
    EXPECT_EQ(world.logLines(), std::vector<std::string>{"Proveri vreme je 0"});
    world.prefs->DeleteKey(TimeCalculate::kCheckKey);
    world.engine().Pause(false);
    EXPECT_EQ(world.logLines().back(), "Proveri vreme je 0");
}

TEST_F(ResumeTest, ALeavingTimeThatCannotBeReadOnResumeKeepsTheLastMeasurement) {
    world.prefs->SetString(TimeCalculate::kLeavingKey, "soon");
    world.engine().Pause(false);
    EXPECT_EQ(TimeCalculate::totalSecondsInt, 7384);
    EXPECT_EQ(world.logLines(),
              std::vector<std::string>{
                  "Failure in TimeCalculate.OnPause: the stored \"TimeQuit\" \"soon\" is not a date "
                  "and time the invariant culture reads"});
}

// The device's culture changed between runs: the leaving time in the other culture's form is not read.
TEST(TimeCalculateTest, ALeavingTimeInAnotherCulturesFormAbandonsTheMeasurement) {
    TestWorld world;
    LaunchSplash(world, kLeft, Culture::EnUS());
    world.Relaunch();
    world.log_->ClearLines();
    LaunchSplash(world, At(2024, 3, 7, 14), Culture::Invariant());
    EXPECT_EQ(TimeCalculate::totalSecondsInt, 0);
    EXPECT_EQ(world.logLines(),
              std::vector<std::string>{
                  "Failure in TimeCalculate.OnCreated: the stored \"TimeQuit\" \"Thursday, March 7, "
                  "2024 11:58:30 AM\" is not a date and time the invariant culture reads"});
    // It still survives and records the next leaving time, in the culture of now.
    world.engine().Pause(true);
    EXPECT_EQ(world.prefs->GetString(TimeCalculate::kLeavingKey), "Thursday, 07 March 2024 14:00:00");
}

struct CultureCase {
    const Culture* culture;
    DateTime left;
    const char* leaving;  // the full text stored for the leaving time
    const char* visit;    // the general text stored for the daily reward's visit
};

void PrintTo(const CultureCase& c, std::ostream* os) {
    *os << c.culture->Name() << " " << c.leaving;
}

class StoredTexts : public ::testing::TestWithParam<CultureCase> {};

// Both stored times are written in the device's culture and read back with it to the second: the day after
// the leaving time, one minute and one second later, is a day and 61 seconds away and the next reward day.
TEST_P(StoredTexts, ReadBackToTheSecondInTheirCulture) {
    const CultureCase& c = GetParam();
    TestWorld world;
    world.engine().services().culture = c.culture;
    world.clock->Set(c.left);
    world.Load("Splash");
    world.Load("Main");  // the panel's first run: day 0 stored
    world.Relaunch();
    EXPECT_EQ(world.prefs->GetString(TimeCalculate::kLeavingKey), c.leaving);
    EXPECT_EQ(world.prefs->GetString("VremeQuit"), c.visit);
    LaunchSplash(world, c.left.AddSeconds(86400 + 61), *c.culture);
    EXPECT_EQ(TimeCalculate::totalSecondsInt, 24 * 3600 + 61);
    world.Load("Main");
    EXPECT_EQ(world.prefs->GetInt("LevelReward"), 1);
    testing::ExpectNoFailures(world);
}

INSTANTIATE_TEST_SUITE_P(
    BothCultures, StoredTexts,
    ::testing::Values(CultureCase{&Culture::Invariant(), At(2024, 3, 7, 0, 0, 0),
                                  "Thursday, 07 March 2024 00:00:00", "03/07/2024 00:00:00"},
                      CultureCase{&Culture::Invariant(), At(2024, 12, 31, 23, 58, 59),
                                  "Tuesday, 31 December 2024 23:58:59", "12/31/2024 23:58:59"},
                      CultureCase{&Culture::EnUS(), At(2024, 3, 7, 0, 0, 0),
                                  "Thursday, March 7, 2024 12:00:00 AM", "3/7/2024 12:00:00 AM"},
                      CultureCase{&Culture::EnUS(), At(2024, 3, 7, 12, 0, 9),
                                  "Thursday, March 7, 2024 12:00:09 PM", "3/7/2024 12:00:09 PM"},
                      CultureCase{&Culture::EnUS(), At(2024, 2, 28, 23, 59, 0),
                                  "Wednesday, February 28, 2024 11:59:00 PM", "2/28/2024 11:59:00 PM"}));

}  // namespace
}  // namespace velmora
