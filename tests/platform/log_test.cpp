/*
 * Checks a log through its file on disk and through the lines it keeps in memory. The file cases
 * write through the log and then read the file separately, either while the log is still open or
 * after the writing process was killed, so a line counts only once it has left the process. The
 * memory cases switch keeping on and echoing off, then compare the kept lines, once while a second
 * thread is still adding to them.
 */
#include "platform/os/log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
  protected:
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Declared before dir_, whose initialiser reads the path from it; swapping the two would use
    // temp_ before it is built.
    testing::TempDir temp_;
    fs::path dir_ = temp_.path();
};

TEST_F(LogTest, FileLogStartsEmptyAndHoldsEachLineVerbatimAtOnce) {
    const fs::path file = dir_ / "debug.log";
    // The old content must be gone afterwards, which shows that opening a log truncates the file
    // instead of appending to it.
    std::ofstream(file) << "left over from the last run\n";
    auto log = Log::ToFile(file);
    ASSERT_NE(log, nullptr);
    const std::string longLine(5000, 'x');
    log->Write("Ads Showed !");
    log->Write("");
    log->Write("  Duration: 00:01:30  ");
    log->Write(longLine);
    // Read while the log is still open: nothing may wait in a buffer.
    EXPECT_EQ(ReadFile(file), "Ads Showed !\n\n  Duration: 00:01:30  \n" + longLine + "\n");
}

TEST_F(LogTest, KilledProcessKeepsItsLog) {
    const fs::path file = dir_ / "killed.log";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto log = Log::ToFile(file);
        // The child leaves with _exit so that it never returns into the test runner copied by
        // fork. Codes 3 and 4 both count as a normal exit, so either one fails the WIFSIGNALED
        // check in the parent.
        if (!log) _exit(3);
        log->Write("PrvoPokretanje");
        log->Write("IStekloVreme");
        // SIGKILL cannot be caught, so no destructor or stream flush runs. Only what Write had
        // already handed to the system can be in the file.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(file), "PrvoPokretanje\nIStekloVreme\n");
}

TEST_F(LogTest, KeptLinesAndSilence) {
    const fs::path file = dir_ / "quiet.log";
    auto log = Log::ToFile(file);
    ASSERT_NE(log, nullptr);
    log->Write("before keeping");
    log->SetKeepLines(true);
    // With echo off and keeping on, later lines go to memory alone: the file still ends at "before
    // keeping", and that line is not among the kept ones because it came earlier.
    log->SetEcho(false);
    log->Write("GALERY FOLDER null");
    log->Write("Sati :00 Minuti: 01 Sekunde: 30");
    EXPECT_EQ(log->Lines(),
              (std::vector<std::string>{"GALERY FOLDER null", "Sati :00 Minuti: 01 Sekunde: 30"}));
    EXPECT_EQ(ReadFile(file), "before keeping\n");
    log->ClearLines();
    EXPECT_TRUE(log->Lines().empty());
}

// The simulated Android UI thread writes while the game's thread reads the kept lines: every read is a
// whole, ordered prefix of what was written.
TEST_F(LogTest, KeptLinesReadWhileAnotherThreadWrites) {
    Log log;
    log.SetEcho(false);
    log.SetKeepLines(true);
    constexpr size_t kLines = 5000;
    std::thread writer([&] {
        for (size_t i = 0; i < kLines; ++i) log.Write("line " + std::to_string(i));
    });
    size_t seen = 0;
    // Each pass takes a copy of the lines and checks only the new ones. If 120 were seen and the
    // copy holds 150, indices 120 to 149 are compared. The loop ends once all 5000 have been seen.
    while (seen < kLines) {
        const std::vector<std::string> lines = log.Lines();
        ASSERT_GE(lines.size(), seen);
        for (size_t i = seen; i < lines.size(); ++i) ASSERT_EQ(lines[i], "line " + std::to_string(i));
        seen = lines.size();
    }
    writer.join();
}

TEST_F(LogTest, UnopenableFileGivesNoLog) {
    EXPECT_EQ(Log::ToFile(dir_ / "missing-folder" / "x.log"), nullptr);
}

}  // namespace
}  // namespace velmora
