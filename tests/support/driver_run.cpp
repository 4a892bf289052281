/*
 * Starts the game's executable as a child process and turns what it leaves behind into a
 * DriverResult. The script and the child's output, errors and log are files in a scratch
 * directory, which has to last until they are read back after the child ends. Each non-empty line
 * of standard output must then parse as JSON, or the run throws.
 */
#include "support/driver_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "support/temp_dir.h"

extern char** environ;

namespace velmora::testing {

namespace fs = std::filesystem;

std::vector<std::string> DriverResult::LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Compares whole lines, so a part of a line does not match.
bool DriverResult::LogHas(const std::string& line) const {
    for (auto& l : LogLines())
        if (l == line) return true;
    return false;
}

DriverResult RunDriver(const std::string& script, const fs::path& dataDir,
                       const std::vector<std::string>& args, bool offline) {
    TempDir scratch;
    const fs::path& work = scratch.path();
    fs::path scriptFile = work / "script.txt", outFile = work / "out.txt", errFile = work / "err.txt",
             logFile = work / "log.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the child starts.
    std::ofstream(scriptFile) << script;

    std::vector<std::string> argv{VELMORA_EXE,  "--headless",     "--script", scriptFile.string(),
                                  "--data-dir", dataDir.string(), "--log",    logFile.string()};
    if (offline) argv.push_back("--offline");  // tests never reach outside the machine
    argv.insert(argv.end(), args.begin(), args.end());
    // These point into the strings of argv, which must not change until the spawn is done; the
    // null marks the end of the list.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    // With files in place of pipes, a child that prints a lot cannot block on a full pipe while
    // this side waits for its exit.
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &fa, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    DriverResult r;
    // A child ended by a signal reports 128 plus its number, as shells do: signal 11 gives 139.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadText(outFile);
    r.err = ReadText(errFile);
    r.log = ReadText(logFile);
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
        if (l.empty()) continue;
        // Parsing without exceptions lets the error below quote the offending line.
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded()) throw std::runtime_error("standard output holds a line that is not JSON: " + l);
        r.json.push_back(j);
    }
    return r;
}

nlohmann::json ReadPrefs(const fs::path& dataDir) {
    std::ifstream in(dataDir / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace velmora::testing
