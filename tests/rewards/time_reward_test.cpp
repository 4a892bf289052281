// The three-hour countdown: its text for counter values, the start rules against the time away, the frame
// count, and pause and resume.
#include "rewards/time_reward.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "platform/storage/preference_store.h"
#include "platform/ui/text.h"
#include "rewards/rewards_world.h"
#include "rewards/time_calculate.h"

namespace velmora {
namespace {

using testing::TestWorld;

TEST(TimeRewardTest, TheTextOfTheCounter) {
    const std::pair<float, const char*> cases[] = {
        {10800.f, "03:00:00"},
        {10799.99f, "02:59:59"},
        {3600.f, "01:00:00"},
        {3599.5f, "00:59:59"},
        {605.f, "00:10:05"},
        {60.f, "00:01:00"},
        {59.f, "00:00:59"},
        {9.f, "00:00:09"},
        {1.f, "00:00:01"},
        {36000.f, "010:00:00"},
        {40799.f, "011:19:59"},
        // Run out: nothing left of a second, or below zero, or a value no integer holds.
        {0.99f, "00:00:00"},
        {0.f, "00:00:00"},
        {-400.f, "00:00:00"},
        {-3601.f, "00:00:00"},
        {INFINITY, "00:00:00"},
        {NAN, "00:00:00"},
        {-INFINITY, "00:00:00"},
    };
    for (const auto& [counter, text] : cases) {
        const TimeReward::Reading r = TimeReward::ReadCounter(counter);
        EXPECT_EQ(r.text, text) << counter;
        EXPECT_EQ(r.running, std::string(text) != "00:00:00") << counter;
    }
    const TimeReward::Reading r = TimeReward::ReadCounter(4000.f);
    EXPECT_EQ(r.hours, 1);
    EXPECT_EQ(r.minutes, 6);
    EXPECT_EQ(r.seconds, 40);
}

struct StartCase {
    const char* name;
    std::optional<float> stored;  // none: the first start
    int away;
    const char* firstFrame;
    bool flag;
    std::vector<std::string> log;  // the countdown's lines at its start and first frame
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class CountdownStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(CountdownStart, TakesTheTimeAwayOff) {
    const StartCase& c = GetParam();
    TestWorld world;
    if (c.stored) world.prefs->SetFloat(TimeReward::kCounterKey, *c.stored);
    TimeCalculate::totalSecondsInt = c.away;
    world.Load("Main");
    world.Frames(1);
    EXPECT_EQ(testing::TimerText(world), c.firstFrame);
    EXPECT_EQ(TimeReward::PokupiTimeNagradu, c.flag);
    std::vector<std::string> lines;
    for (const std::string& l : world.logLines())
        if (l.rfind("VremeZaOduzimanje", 0) == 0 || l == "PrvoPokretanje" || l == "IStekloVreme")
            lines.push_back(l);
    EXPECT_EQ(lines, c.log);
    // Nothing is stored until the app pauses or quits.
    EXPECT_EQ(world.prefs->HasKey(TimeReward::kCounterKey), c.stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CountdownStart,
    ::testing::Values(
        StartCase{"FirstStart", std::nullopt, 500, "02:59:59", false, {"PrvoPokretanje"}},
        StartCase{"AwayAThousandSeconds",
                  5000.f,
                  1000,
                  "01:06:39",
                  false,
                  {"VremeZaOduzimanje: 1000 CounterTime5000"}},
        StartCase{"AwayTwoMinutes", 500.f, 120, "00:06:19", false, {"VremeZaOduzimanje: 120 CounterTime500"}},
        StartCase{"NotAway", 10798.5f, 0, "02:59:58", false, {"VremeZaOduzimanje: 0 CounterTime10798.5"}},
        StartCase{"AwayJustUnderThreeHours",
                  10800.f,
                  10798,
                  "00:00:01",
                  false,
                  {"VremeZaOduzimanje: 10798 CounterTime10800"}},
        StartCase{"AwayOneSecondLonger",
                  10800.f,
                  10799,
                  "00:00:00",
                  true,
                  {"VremeZaOduzimanje: 10799 CounterTime10800", "VremeZaOduzimanje: 0", "IStekloVreme"}},
        StartCase{"AwayLongerThanWhatIsLeft",
                  100.f,
                  500,
                  "00:00:00",
                  true,
                  {"VremeZaOduzimanje: 500 CounterTime100", "IStekloVreme"}},
        StartCase{"RunOutBefore",
                  -20.5f,
                  30,
                  "00:00:00",
                  true,
                  {"VremeZaOduzimanje: 30 CounterTime-20.5", "IStekloVreme"}},
        // An away time measured backwards is no time passing: it never adds to the counter.
        StartCase{
            "ClockSetBack", 10800.f, -30000, "02:59:59", false, {"VremeZaOduzimanje: 0 CounterTime10800"}}),
    [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

// The stored counter is read within three hours: a value above reads as three hours, one that is no number
// of seconds as a fresh countdown, each with a line naming the key; a run-out counter below zero reads as
// stored; at a start and at a resume alike.
TEST(TimeRewardTest, TheStoredCounterIsReadWithinItsBounds) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        float reads;
        bool logged;
    } cases[] = {
        {"Full", [](PreferenceStore& p) { p.SetFloat("CounterTime", 10800.f); }, 10800.f, false},
        {"Zero", [](PreferenceStore& p) { p.SetFloat("CounterTime", 0.f); }, 0.f, false},
        {"Billion", [](PreferenceStore& p) { p.SetFloat("CounterTime", 1e9f); }, 10800.f, true},
        {"FloatMax", [](PreferenceStore& p) { p.SetFloat("CounterTime", 3e38f); }, 10800.f, true},
        {"Infinity", [](PreferenceStore& p) { p.SetFloat("CounterTime", INFINITY); }, 10800.f, true},
        // A countdown that ran out is stored below zero, and stays run out as it was stored.
        {"RunOut", [](PreferenceStore& p) { p.SetFloat("CounterTime", -42.f); }, -42.f, false},
        {"MinusBillion", [](PreferenceStore& p) { p.SetFloat("CounterTime", -1e9f); }, -1e9f, false},
        {"MinusInfinity", [](PreferenceStore& p) { p.SetFloat("CounterTime", -INFINITY); }, 0.f, true},
        {"NaN", [](PreferenceStore& p) { p.SetFloat("CounterTime", NAN); }, 10800.f, true},
        {"Int", [](PreferenceStore& p) { p.SetInt("CounterTime", 10800); }, 10800.f, true},
        {"Text", [](PreferenceStore& p) { p.SetString("CounterTime", "3h"); }, 10800.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        c.store(*world.prefs);
        TimeCalculate::totalSecondsInt = 0;
        world.Load("Main");
        world.Frames(1);
        EXPECT_NEAR(TimeReward::CounterTime, c.reads - 1.f / 60, 0.01f + std::fabs(c.reads) * 1e-6f);
        EXPECT_EQ(testing::TimerText(world), c.reads > 0 ? "02:59:59" : "00:00:00");
        EXPECT_EQ(TimeReward::PokupiTimeNagradu, c.reads <= 0);
        EXPECT_EQ(testing::LinesWith(world, "The stored \"CounterTime\""), c.logged ? 1u : 0u);
        c.store(*world.prefs);
        world.prefs->DeleteKey(TimeReward::kStampKey);
        world.engine().Pause(false);
        EXPECT_EQ(TimeReward::CounterTime, c.reads);
    }
}

TEST(TimeRewardTest, FramesCountDownInGameTimeAndRunOutForGood) {
    TestWorld world;
    world.prefs->SetFloat(TimeReward::kCounterKey, 61.5f);
    world.Load("Main");
    world.Seconds(1);
    EXPECT_EQ(testing::TimerText(world), "00:01:00");
    world.engine().time().timeScale = 0;  // offline: game time stands
    world.Seconds(5);
    EXPECT_EQ(testing::TimerText(world), "00:01:00");
    world.engine().time().timeScale = 1;
    world.Seconds(1.1f);
    EXPECT_EQ(testing::TimerText(world), "00:00:59");
    world.Seconds(60);
    EXPECT_EQ(testing::TimerText(world), "00:00:00");
    EXPECT_TRUE(TimeReward::PokupiTimeNagradu);
    const size_t runOut = world.logLines().size();
    world.Frames(3);
    EXPECT_EQ(world.logLines().size(), runOut + 3);  // the run-out branch goes on every frame
    EXPECT_EQ(world.logLines().back(), "IStekloVreme");
    // The counter below zero is what is stored, so it stays run out at the next launch.
    world.engine().Quit();
    EXPECT_LT(world.prefs->GetFloat(TimeReward::kCounterKey), 0.f);
}

// The time in the background counts against the countdown: a resume takes off the time since the pause
// stored the counter. A counter stored without its time (by an older version) goes on from the stored value.
TEST(TimeRewardTest, AResumeTakesTheTimeInTheBackgroundOff) {
    TestWorld world;
    world.prefs->SetFloat(TimeReward::kCounterKey, 3000.f);
    world.Load("Main");
    world.Frames(1);
    TimeReward::CounterTime = 3000.f;
    world.engine().Pause(true);
    EXPECT_EQ(world.prefs->GetFloat(TimeReward::kCounterKey), 3000.f);
    world.clock->Advance(600);
    TimeReward::CounterTime = 1234.f;  // whatever the counter held, the stored value wins
    world.engine().Pause(false);
    EXPECT_EQ(TimeReward::CounterTime, 2400.f);
    EXPECT_TRUE(world.LogHas("Usao nazad u aplikaciju iz Pause"));
    world.Frames(1);
    EXPECT_EQ(testing::TimerText(world), "00:39:59");
    // A clock set back is no time passing.
    world.engine().Pause(true);
    world.clock->Set(world.clock->Now().AddSeconds(-7200));
    world.engine().Pause(false);
    EXPECT_NEAR(TimeReward::CounterTime, 2400.f, 0.1f);
    world.prefs->DeleteKey(TimeReward::kStampKey);
    world.engine().Pause(false);
    EXPECT_NEAR(TimeReward::CounterTime, 2400.f, 0.1f);
    // Without a stored value a resume starts from nothing.
    world.prefs->DeleteKey(TimeReward::kCounterKey);
    world.engine().Pause(false);
    EXPECT_EQ(TimeReward::CounterTime, 0.f);
}

}  // namespace
}  // namespace velmora
