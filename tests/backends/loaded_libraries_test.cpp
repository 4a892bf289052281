// The shared libraries a headless run has mapped once it has drawn text. The game's SDL (tools/build_sdl.sh)
// opens its window and sound back ends only when a window or audio device is opened, so a headless run maps
// none of their libraries. SDL2_ttf, opened when text is first drawn, must take the SDL already loaded: a
// second copy would have its own state (its surfaces freed by the other copy's allocator, its own error).
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "support/temp_dir.h"

extern char** environ;

namespace velmora {
namespace {

std::string BaseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Starts the game headless on a script read from a pipe, sends `script`, waits for the first line it prints,
// and returns the files mapped in the process at that moment; then ends the script and waits for the exit.
std::set<std::string> MappedWhileRunning(const std::filesystem::path& dir, const std::string& script,
                                         std::string* error) {
    signal(SIGPIPE, SIG_IGN);  // a game that died early must fail the case, not end the test program
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        *error = "pipe failed";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string data = (dir / "data").string(), log = (dir / "log.txt").string();
    const char* argv[] = {VELMORA_EXE,  "--headless", "--scene", "Main",      "--data-dir",
                          data.c_str(), "--offline",  "--log",   log.c_str(), nullptr};
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, VELMORA_EXE, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    std::set<std::string> mapped;
    if (spawned != 0) {
        *error = "cannot start " VELMORA_EXE;
    } else {
        (void)!write(in[1], script.data(), script.size());
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        if (line.empty()) *error = "the game printed nothing";
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        for (std::string l; std::getline(maps, l);) {
            auto slash = l.find('/');
            if (slash != std::string::npos) mapped.insert(l.substr(slash));
        }
    }
    close(in[1]);  // the end of the script: the game quits
    close(out[0]);
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) *error += " (the game did not exit cleanly)";
    }
    return mapped;
}

class HeadlessLibraries : public ::testing::Test {
  protected:
    // One run serves every case: Main's labels drawn into a screenshot, then the scene line read back.
    static void SetUpTestSuite() {
        dir_ = new testing::TempDir;
        mapped_ = MappedWhileRunning(
            dir_->path(), "frames 5\nscreenshot " + (dir_->path() / "shot.png").string() + "\nscene\n",
            &error_);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::set<std::string> Named(const std::string& prefix) {
        std::set<std::string> found;
        for (const std::string& m : mapped_)
            if (BaseName(m).rfind(prefix, 0) == 0) found.insert(m);
        return found;
    }

    static inline testing::TempDir* dir_ = nullptr;
    static inline std::set<std::string> mapped_;
    static inline std::string error_;
};

TEST_F(HeadlessLibraries, TextTakesTheSdlAlreadyLoaded) {
    ASSERT_EQ(error_, "");
    ASSERT_FALSE(Named("libSDL2_ttf-2.0.so").empty()) << "no text was drawn, so SDL2_ttf was never opened";
    std::set<std::string> sdl = Named("libSDL2-2.0.so");
    std::string list;
    for (const std::string& s : sdl) list += " " + s;
    EXPECT_EQ(sdl.size(), 1u) << "SDL2 mapped from:" << list;
}

TEST_F(HeadlessLibraries, NoWindowOrSoundLibraryIsMapped) {
    // The system's SDL (the fallback when tools/setup.sh could not build ours) links them all.
    if (std::string(SDL_GetRevision()).find("Velmora") == std::string::npos)
        GTEST_SKIP() << "built with the system's SDL (" << SDL_GetRevision()
                     << "), which links its back ends";
    ASSERT_EQ(error_, "");
    for (const char* prefix :
         {"libX11", "libxcb", "libXext", "libwayland-", "libdecor", "libxkbcommon", "libpulse", "libasound",
          "libpipewire", "libsndio", "libdrm", "libgbm", "libsamplerate", "libGL", "libEGL"})
        EXPECT_EQ(Named(prefix), std::set<std::string>{}) << prefix;
}

}  // namespace
}  // namespace velmora
