/*
 * Asks xdg-user-dir in a child process for the pictures folder, checks the answer, and otherwise
 * falls back to Pictures under HOME. The call blocks until the child has ended, and nothing is
 * remembered between calls.
 */
#include "backends/sim/desktop_pictures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace velmora {

namespace {

// "/home/a//" becomes "/home/a"; a lone "/" stays.
std::string WithoutClosingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The first line xdg-user-dir writes, or "" when it cannot be run or fails.
std::string AskXdgUserDir() {
#ifdef __EMSCRIPTEN__
    // A page runs no programs.
    return "";
#else
    // Close-on-exec keeps both pipe ends out of the child; the copy made onto its standard output
    // stays open.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir";
    char argument[] = "PICTURES";
    char* argv[] = {program, argument, nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[4096];
        // The end of the output is seen only because the parent's own write end is closed by now.
        // Reading stops once more than 65536 bytes are held.
        for (;;) {
            ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || out.size() > 65536) break;
            out.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(pipeFds[0]);
    if (spawned != 0) return "";
    int status = 0;
    // Collects the child so that it does not remain a zombie; a signal only restarts the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    if (auto newline = out.find('\n'); newline != std::string::npos) out.erase(newline);
    return out;
#endif
}

bool UsableFolder(const std::string& path, const std::string& home) {
    if (path.empty() || path[0] != '/') return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) return false;
    // Compared without closing slashes, so "/home/a/" still counts as the home "/home/a".
    return WithoutClosingSeparators(path) != WithoutClosingSeparators(home);
}

}  // namespace

std::string DesktopPicturesFolder() {
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "";
    std::string answer = AskXdgUserDir();
    if (UsableFolder(answer, home)) return WithoutClosingSeparators(answer);
    if (home.empty() || home[0] != '/') return "";
    return WithoutClosingSeparators(home) + "/Pictures";
}

}  // namespace velmora
