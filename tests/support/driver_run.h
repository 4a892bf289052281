#pragma once
// Runs the game's executable headless with a script, as CI and tools do, and collects what it printed.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora::testing {

struct DriverResult {
    int exitCode = -1;
    std::vector<nlohmann::json> json;  // one per line of standard output
    std::string out, err;
    std::string log;  // the debug log (--log), when the run wrote one
    std::vector<std::string> LogLines() const;
    bool LogHas(const std::string& line) const;
};

// Runs `velmora --headless --script <tmp> --data-dir <dataDir> --log <tmp> --offline <args...>`; without
// --offline when `offline` is false (a test with its own server on 127.0.0.1).
DriverResult RunDriver(const std::string& script, const std::filesystem::path& dataDir,
                       const std::vector<std::string>& args = {}, bool offline = true);

// The preference store a run left in dataDir (prefs.json), or a discarded value when there is none.
nlohmann::json ReadPrefs(const std::filesystem::path& dataDir);

}  // namespace velmora::testing
