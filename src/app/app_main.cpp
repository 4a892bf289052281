/*
 * Turns the command line into one run of the game and an exit status. Parse fills an AppOptions;
 * help, content check, headless run and window are then tried in that order, so --help wins over
 * the rest and --validate over --headless. Options are read before an App is built, so a usage
 * mistake leaves the data folder untouched. Here status 2 marks bad usage or an unusable script,
 * and 1 an exception during the run or content with problems.
 */
#include "app/app_main.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/headless_driver.h"
#include "app/window_main.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sim/simulated_outside.h"
#include "platform/content/scene_loader.h"
#include "platform/object/engine.h"
#include "platform/os/audio_device.h"
#include "platform/os/canvas_size.h"
#include "platform/os/renderer.h"
#include "platform/text/translations.h"

namespace velmora {

namespace {

// This text and the comparisons in Parse are separate lists, so a new option has to go into both.
const char* kUsage = R"(usage: velmora [options]

  (no options)          play in a desktop window
  --headless            run without a window, following a script (standard input without --script)
  --script FILE         the headless script: one command a line (see README)
  --scene NAME          start in scene NAME instead of the intro
  --data-dir DIR        the data folder (preferences, pictures); default $XDG_DATA_HOME/velmora
  --settings FILE       the settings file; default content/settings.json
  --content DIR         the content folder; default the one the game was built with
  --seed N              seed of the game's random generator
  --clock DATE          the device's local time at start, YYYY-MM-DDTHH:MM:SS (then it runs with the frames)
  --culture NAME        invariant (default) or en-US, for dates shown and stored
  --lang CODE           the language of this run: en, es, pt_BR, fr, de, ru or tr (not stored)
  --log FILE            write the debug log to FILE instead of standard error
  --offline             no web requests
  --fixed-dt S          the headless frame step in seconds (default 1/60)
  --show-fps            show the frame-rate label
  --draw-every-frame    headless: draw every frame, not only those read by a screenshot or a capture
  --redraw-all          headless: draw each drawn frame whole, not only where it changed
  --validate            check every scene in the content folder and exit (status 1 on problems)
  --help                this text
)";

// Its own type lets AppMain answer a wrong command line with the usage text and status 2, apart
// from failures of the run itself.
struct BadUsage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads left to right, so a repeated option keeps its last value. The two flags are set to true
// here but not cleared, so the caller must start them at false.
AppOptions Parse(int argc, char** argv, bool& validate, bool& help) {
    AppOptions o;
    std::vector<std::string> a(argv + 1, argv + argc);
    // Moves i onto the value so that the loop does not take it for an option: with "--scene Main
    // --offline", i goes from 0 to 1 here and the loop's own step then reaches --offline at 2.
    auto value = [&](size_t& i) -> const std::string& {
        if (i + 1 >= a.size()) throw BadUsage(a[i] + " needs a value");
        return a[++i];
    };
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        if (k == "--headless")
            o.headless = true;
        else if (k == "--script")
            o.script = value(i);
        else if (k == "--scene")
            o.scene = value(i);
        else if (k == "--data-dir")
            o.dataDir = value(i);
        else if (k == "--settings")
            o.settingsFile = value(i);
        else if (k == "--content")
            o.contentDir = value(i);
        else if (k == "--seed") {
            const std::string& v = value(i);
            try {
                size_t used = 0;
                o.seed = std::stoull(v, &used);
                // stoull stops at the first character it cannot use, so "12ab" gives 12 with used
                // at 2 of 4 characters and is refused. This throw shares the catch below with
                // stoull's own for empty or too large input.
                if (used != v.size()) throw std::invalid_argument(v);
            } catch (const std::exception&) {
                throw BadUsage("--seed takes a whole number, not \"" + v + "\"");
            }
            // A separate flag because 0 is a valid seed; without it App draws a random one.
            o.seedGiven = true;
        } else if (k == "--clock") {
            const std::string& v = value(i);
            o.clock = DateTime::ParseIso(v);
            if (!o.clock) throw BadUsage("--clock takes YYYY-MM-DDTHH:MM:SS, not \"" + v + "\"");
        } else if (k == "--culture")
            o.culture = value(i);
        else if (k == "--lang") {
            const std::string& v = value(i);
            o.language = Translations::Normalize(v);
            if (o.language.empty())
                throw BadUsage("--lang takes en, es, pt_BR, fr, de, ru or tr, not \"" + v + "\"");
        } else if (k == "--log")
            o.logFile = value(i);
        else if (k == "--offline")
            o.offline = true;
        else if (k == "--fixed-dt") {
            const std::string& v = value(i);
            try {
                o.fixedDt = std::stof(v);
            } catch (const std::exception&) {
                // 0 lies outside the accepted range, so unreadable text ends in the same message
                // as a bad number.
                o.fixedDt = 0;
            }
            // The negated form also refuses NaN, for which both comparisons are false. 1 is
            // accepted, 0 is not.
            if (!(o.fixedDt > 0 && o.fixedDt <= 1))
                throw BadUsage("--fixed-dt takes seconds between 0 and 1");
        } else if (k == "--show-fps")
            o.showFps = true;
        else if (k == "--draw-every-frame")
            o.drawEveryFrame = true;
        else if (k == "--redraw-all")
            o.redrawAll = true;
        else if (k == "--validate")
            validate = true;
        else if (k == "--help" || k == "-h")
            help = true;
        else
            throw BadUsage("unknown option \"" + k + "\"");
    }
    // Checked after the loop so that the two options may come in either order.
    if (!o.script.empty() && !o.headless) throw BadUsage("--script goes with --headless");
    return o;
}

// ValidateAll needs an engine, so a whole App is built, but Boot is not called and no first scene
// is loaded. Forcing headless also keeps the picture folder inside the data folder.
int Validate(const AppOptions& options) {
    NullRenderer renderer;
    NullAudioDevice audio;
    AppOptions o = options;
    o.headless = true;
    o.offline = true;  // checking content fetches nothing
    App app(o, &renderer, &audio);
    std::vector<std::string> problems = app.engine().loader().ValidateAll(app.engine());
    for (auto& p : problems) std::cerr << p << '\n';
    if (problems.empty()) std::cerr << "content is valid\n";
    return problems.empty() ? 0 : 1;
}

int Headless(const AppOptions& options) {
    // The script is opened before the game boots, so a wrong name changes nothing in the data folder.
    std::ifstream script;
    if (!options.script.empty()) {
        std::error_code ec;
        // Tested separately because on some systems opening a folder for reading succeeds and only
        // the first read fails. With ec, a path that cannot be examined does not throw here and is
        // left to the open below.
        if (std::filesystem::is_directory(options.script, ec)) {
            std::cerr << "velmora: the script " << options.script.string() << " is a folder, not a file\n";
            return 2;
        }
        script.open(options.script);
        if (!script) {
            std::cerr << "velmora: cannot read the script " << options.script.string() << '\n';
            return 2;
        }
    }
    std::string error;
    // Audio and renderer are declared before app, so they are destroyed after it; App receives
    // only plain pointers to them.
    NullAudioDevice audio;
    std::unique_ptr<Renderer> offscreen =
        CreateOffscreenRenderer(kCanvasWidth, kCanvasHeight,
                                options.contentDir.empty() ? VELMORA_DEFAULT_CONTENT_DIR : options.contentDir,
                                &error, options.redrawAll);
    // Not fatal: app then gets a null renderer and the script still runs.
    if (!offscreen) std::cerr << "velmora: no off-screen drawing (" << error << "); screenshots are off\n";
    App app(options, offscreen.get(), &audio);
    DriverHooks hooks;
    hooks.offscreen = offscreen.get();
    // The lambda refers to the local app, so it must not be called after this function returns.
    hooks.setNetwork = [&app](bool on) { app.outside().device.SetNetwork(on); };
    app.Boot();
    if (options.script.empty()) return RunHeadless(app, std::cin, "stdin", std::cout, std::cerr, hooks);
    return RunHeadless(app, script, options.script.string(), std::cout, std::cerr, hooks);
}

}  // namespace

int AppMain(int argc, char** argv) {
    bool validate = false, help = false;
    AppOptions options;
    // Parsing has its own try so that the usage text follows only command-line mistakes; bad
    // settings or an unknown scene print their message alone.
    try {
        options = Parse(argc, argv, validate, help);
    } catch (const BadUsage& e) {
        std::cerr << "velmora: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    if (help) {
        // Requested help goes to standard output with status 0, unlike the same text after a
        // mistake, which goes to standard error.
        std::cout << kUsage << '\n' << ScriptCommandsHelp();
        return 0;
    }
    try {
        if (validate) return Validate(options);
        if (options.headless) return Headless(options);
        return RunWindowed(options);
    } catch (const std::exception& e) {
        std::cerr << "velmora: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace velmora
