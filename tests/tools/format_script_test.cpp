// tools/format.sh --check, run in a small repository of its own: it checks the files git would take in
// (tracked ones and new ones not yet added), and leaves out what .gitignore leaves out and what has been
// deleted from the work tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct FormatRun {
    int status;
    std::string out;
};

FormatRun RunFormatCheck(const fs::path& repo) {
    const fs::path out = repo / "format.out";
    const std::string cmd =
        "cd '" + repo.string() + "' && bash tools/format.sh --check >'" + out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::ReadText(out)};
}

TEST(FormatScript, ChecksNewFilesBeforeTheyAreAddedAndPassesOverIgnoredAndDeletedOnes) {
    if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
    testing::TempDir temp;
    const fs::path repo = temp.path();
    const fs::path source = VELMORA_SOURCE_DIR;
    fs::create_directories(repo / "tools");
    fs::create_directories(repo / "src");
    fs::copy_file(source / "tools/format.sh", repo / "tools/format.sh");
    fs::copy_file(source / ".clang-format", repo / ".clang-format");
    auto write = [&](const char* name, const char* text) { std::ofstream(repo / name) << text; };
    write(".gitignore", "format.out\nsrc/ignored.cpp\n");
    write("src/kept.cpp", "int kept;\n");
    write("src/gone.cpp", "int gone;\n");
    const std::string git =
        "cd '" + repo.string() + "' && git init -q . && git add .gitignore src tools .clang-format";
    ASSERT_EQ(std::system(git.c_str()), 0);
    fs::remove(repo / "src/gone.cpp");              // tracked, then deleted
    write("src/ignored.cpp", "int   ignored ;\n");  // never checked
    write("src/fresh.cpp", "int   fresh ;\n");      // new, not yet added

    FormatRun run = RunFormatCheck(repo);
    if (run.status == 2 && run.out.find("clang-format 14 is not installed") != std::string::npos)
        GTEST_SKIP() << run.out;
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("src/fresh.cpp"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("src/ignored.cpp"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("src/gone.cpp"), std::string::npos) << run.out;

    write("src/fresh.cpp", "int fresh;\n");
    run = RunFormatCheck(repo);
    EXPECT_EQ(run.status, 0) << run.out;
}

}  // namespace
}  // namespace velmora
