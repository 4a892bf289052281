#pragma once
// The headless driver: runs the game without a window at a fixed frame step, following a script of one
// command a line. JSON lines go to standard output and nothing else does. A line that cannot run stops
// the driver with a message naming the line and exit status 2; an `until-scene` or `wait-web` that times
// out ends it with status 1.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace velmora {

class App;
class Renderer;

struct DriverHooks {
    // The off-screen renderer for screenshots (nullptr: screenshots cannot be taken).
    Renderer* offscreen = nullptr;
    // Switches the simulated device's network reachability; empty when the device has no switch.
    std::function<void(bool)> setNetwork;
    // The wall clock that `frame-stats` times frames by, in seconds; empty: the steady clock. Tests give a
    // clock of their own, so a long frame can be shown without making one.
    std::function<double()> wallClock;
};

// Splits a script line into words: spaces separate, "double quotes" hold spaces (\" for a quote, "" for
// empty text), # starts a comment. Throws std::invalid_argument for an unclosed quote.
std::vector<std::string> SplitScriptLine(const std::string& line, std::vector<bool>* quoted = nullptr);

// One script command, as --help and the README's command table show it.
struct ScriptCommandInfo {
    const char* name;
    std::vector<const char*> usages;  // the forms a script writes: "until-scene NAME [S]", "clock +S"
    size_t minArgs = 0, maxArgs = 0;  // how many words may follow the name
    const char* help = "";            // one line
};
// Every command the driver knows, in the order --help lists them.
std::vector<ScriptCommandInfo> ScriptCommands();
// The commands' part of --help: one line each, generated from the same table that runs them.
std::string ScriptCommandsHelp();

int RunHeadless(App& app, std::istream& script, const std::string& scriptName, std::ostream& out,
                std::ostream& err, const DriverHooks& hooks);

}  // namespace velmora
