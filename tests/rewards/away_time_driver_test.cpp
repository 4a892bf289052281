// Across launches of the game itself: two runs of the headless driver on one data folder, the second started
// 2 hours 3 minutes 4 seconds after the first quit, then a pause of 90 seconds; in each culture.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/text/culture.h"
#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using testing::ReadPrefs;
using testing::RunDriver;

class AwayTimeAcrossRuns : public ::testing::TestWithParam<const char*> {};

TEST_P(AwayTimeAcrossRuns, IsTakenOffTheCountdown) {
    const Culture& culture = *Culture::Find(GetParam());
    testing::TempDir data;
    auto first = RunDriver("until-scene Main\nwait 1\nclock\nquit\n", data.path(),
                           {"--clock", "2024-03-07T10:00:00", "--culture", GetParam()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.json.size(), 1u);
    // The clock ran on with the frames; the leaving time is stored to the second.
    const std::string quitAt = first.json[0]["clock"];
    const auto left = DateTime::ParseIso(quitAt.substr(0, 19));
    ASSERT_TRUE(left) << quitAt;
    EXPECT_GT(*left, DateTime::FromParts(2024, 3, 7, 10, 0, 3));
    nlohmann::json prefs = ReadPrefs(data.path());
    EXPECT_EQ(prefs["TimeQuit"]["string"], culture.Full(*left));
    EXPECT_EQ(prefs["CheckTime"]["int"], 1);
    const float stored = prefs["CounterTime"]["float"].get<float>();
    EXPECT_LT(stored, 10800.f);  // it counted while the first run was in "Main"

    // The splash makes the measurement as it loads, at the moment the second run starts.
    const DateTime back = left->AddSeconds(2 * 3600 + 3 * 60 + 4);
    auto second = RunDriver(
        "statics TimeCalculate\n"
        "until-scene Main\n"
        "frames 1\n"
        "statics TimeReward\n"
        "pause\n"
        "clock +90\n"
        "resume\n"
        "statics TimeCalculate\n",
        data.path(), {"--clock", back.ToIsoString(), "--culture", GetParam(), "--scene", "Splash"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(second.json.size(), 3u);
    EXPECT_EQ(second.json[0]["statics"]["totalSecondsInt"], 7384);
    EXPECT_EQ(second.json[0]["statics"]["Time"], "02:03:04");
    EXPECT_TRUE(second.LogHas("duzina:1"));
    EXPECT_TRUE(second.LogHas("Proslo je ukupno: 7384"));
    // The countdown takes off the whole time since it was stored: the time away and the splash's seconds
    // before "Main" came.
    int reduced = -1;
    for (const std::string& l : second.LogLines())
        if (l.rfind("VremeZaOduzimanje: ", 0) == 0 &&
            l.find(" CounterTime" + culture.FormatGeneral(stored)) != std::string::npos)
            reduced = std::stoi(l.substr(19));
    EXPECT_GE(reduced, 7384) << second.log;
    EXPECT_LE(reduced, 7384 + 3) << second.log;
    const float counter = second.json[1]["statics"]["CounterTime"].get<float>();
    EXPECT_NEAR(counter, stored - static_cast<float>(reduced), 0.05f);
    EXPECT_FALSE(second.json[1]["statics"]["PokupiTimeNagradu"].get<bool>());
    // The pause of 90 seconds is measured on resume, and the countdown goes on from the stored value.
    EXPECT_EQ(second.json[2]["statics"]["totalSecondsInt"], 90);
    EXPECT_TRUE(second.LogHas("Duration: 00:01:30"));
    EXPECT_TRUE(second.LogHas("Sati :00 Minuti: 01 Sekunde: 30"));
    EXPECT_TRUE(second.LogHas("Usao nazad u aplikaciju iz Pause"));
    EXPECT_EQ(second.err, "");
}

INSTANTIATE_TEST_SUITE_P(BothCultures, AwayTimeAcrossRuns, ::testing::Values("invariant", "en-US"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "en-US" ? "EnUS" : "Invariant";
                         });

// The device's culture comes from the settings, and --culture overrides them.
TEST(DeviceCulture, ComesFromTheSettingsUnlessTheCommandLineNamesOne) {
    testing::TempDir dir;
    std::ifstream in(std::filesystem::path(VELMORA_CONTENT_DIR) / "settings.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["culture"] = "en-US";
    const std::filesystem::path file = dir.path() / "settings.json";
    std::ofstream(file) << settings.dump();
    const std::pair<std::vector<std::string>, const char*> runs[] = {
        {{}, "Thursday, March 7, 2024 10:00:00 AM"},
        {{"--culture", "invariant"}, "Thursday, 07 March 2024 10:00:00"},
    };
    for (const auto& [extra, stored] : runs) {
        testing::TempDir data;
        std::vector<std::string> args{"--settings", file.string(), "--scene",
                                      "Splash",     "--clock",     "2024-03-07T10:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = RunDriver("quit\n", data.path(), args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadPrefs(data.path())["TimeQuit"]["string"], stored);
    }
}

}  // namespace
}  // namespace velmora
