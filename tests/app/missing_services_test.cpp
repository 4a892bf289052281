// A service the engine was not given: the behaviours that need it fail with an error that names it, the
// failure boundary logs it, and the frames go on.
#include <gtest/gtest.h>

#include "platform/object/services.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// Each row is one run: the test takes a service out of a fresh world with `remove`, plays `scene`
// and compares the first failure in the log with `failure`, word for word. `remove` is a plain
// function pointer, so the lambdas in the table can capture nothing.
struct MissingCase {
    const char* service;
    void (*remove)(Services&);
    const char* scene;
    const char* failure;  // the first failure logged
};
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.service << " in " << c.scene;
}

class MissingServiceRun : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingServiceRun, IsAFailureThatNamesItAndTheFramesGoOn) {
    const MissingCase& c = GetParam();
    testing::TestWorld world;
    // The service goes before the scene loads, because two of the expected failures come from
    // OnCreated.
    c.remove(world.engine().services());
    EXPECT_NO_THROW({
        world.Load(c.scene);
        world.Seconds(8);
    });
    std::vector<std::string> failures;
    // rfind from position 0 is a prefix test, so other log lines are skipped and the log's order
    // is kept.
    for (const std::string& line : world.logLines())
        if (line.rfind("Failure in ", 0) == 0) failures.push_back(line);
    // Must stop the test here: front() on an empty vector is undefined.
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front(), c.failure);
}

// The service name becomes the test's name, so it must be unique in the table and hold only
// characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingServiceRun,
    ::testing::Values(MissingCase{"PreferenceStore", [](Services& s) { s.prefs = nullptr; }, "Main",
                                  "Failure in ThemeBadge.OnCreated: the engine has no preference store"},
                      MissingCase{"Clock", [](Services& s) { s.clock = nullptr; }, "Main",
                                  "Failure in DailyRewards.OnCreated: the engine has no clock"},
                      MissingCase{"WebClient", [](Services& s) { s.web = nullptr; }, "Intro",
                                  "Failure in JsonManager sequence: the engine has no web client"},
                      MissingCase{"AdSdk", [](Services& s) { s.ads = nullptr; }, "Intro",
                                  "Failure in AdsManager.OnFirstFrame: the engine has no ad SDK"}),
    [](const ::testing::TestParamInfo<MissingCase>& c) { return std::string(c.param.service); });

}  // namespace
}  // namespace velmora
