// The committed scenes and shared animators are what tools/scenes/make_all.sh generates today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(GeneratedScenes, TheCommittedFilesAreUpToDate) {
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // The generators read the content's other files (art manifests, item lists), so they run on a copy
    // whose generated folders start empty.
    testing::TempDir temp;
    const fs::path source = VELMORA_SOURCE_DIR;
    const fs::path copy = temp.path() / "content";
    fs::copy(source / "content", copy, fs::copy_options::recursive);
    fs::remove_all(copy / "scenes");
    fs::remove_all(copy / "animators");
    const std::string cmd =
        "sh '" + (source / "tools/scenes/make_all.sh").string() + "' '" + copy.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int compared = 0;
    for (const char* folder : {"scenes", "animators"}) {
        for (auto& e : fs::directory_iterator(copy / folder)) {
            const fs::path committed = source / "content" / folder / e.path().filename();
            ASSERT_TRUE(fs::exists(committed))
                << committed << " is generated but not in content/ (run make_all.sh)";
            EXPECT_EQ(testing::ReadText(e.path()), testing::ReadText(committed))
                << committed << " is out of date: run tools/scenes/make_all.sh and commit the result";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace velmora
