#include "app/headless_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/app.h"
#include "app/object_dump.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/clock.h"
#include "platform/os/renderer.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preference_store.h"
#include "platform/text/charconv_compat.h"
#include "platform/text/quote.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/web/web_client.h"

namespace velmora {

std::vector<std::string> SplitScriptLine(const std::string& line, std::vector<bool>* quoted) {
    std::vector<std::string> words;
    if (quoted) quoted->clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n || line[i] == '#') break;
        std::string w;
        bool q = false;
        if (line[i] == '"') {
            q = true;
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    w += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    w += line[i++];
                }
            }
            if (!closed) throw std::invalid_argument("unclosed quote");
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(w);
        if (quoted) quoted->push_back(q);
    }
    return words;
}

namespace {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What one line may ask for. Each bound is far above what a test or tool needs and keeps a line from
// holding the driver for days or overflowing the numbers behind it.
constexpr long long kMaxFrames = 1'000'000;               // frames a line runs: about 4.6 hours at 60 fps
constexpr double kMaxSeconds = 10'000;                    // wait, until-scene and drag
constexpr double kMaxClockSeconds = 10 * 366 * 86'400.0;  // clock +S: ten years
constexpr double kMaxDragPixels = 100'000;

// A bound or a frame step as a person would write it: whole numbers in digits (100000, not 1e+05), others
// in the shortest text that reads back as the value (a float step of 1e-6 is 1e-06, not 9.99999997e-07).
template <class T>
std::string Shown(T v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

// A decimal number as people write it (12, -0.5, 1e-3) between lo and hi: no hex, no "inf" or "nan",
// nothing left over.
double Number(const std::string& w, const char* what, double lo, double hi) {
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v) || v < lo || v > hi)
        throw ScriptError(std::string(what) + " must be a number from " + Shown(lo) + " to " + Shown(hi) +
                          ", not " + Quote(w));
    return v;
}

// Decimal digits with an optional minus sign, between lo and hi.
long long Whole(const std::string& w, const char* what, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi)
        throw ScriptError(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not " + Quote(w));
    return v;
}

// How long until-scene and wait-web wait when the line gives no time.
constexpr double kUntilSceneSeconds = 30;
constexpr double kWaitWebSeconds = 30;
// The longest script line the driver reads; a longer one stops the script (nothing it needs comes close).
constexpr size_t kMaxLineBytes = size_t{1} << 20;

class Driver;
using Words = std::vector<std::string>;

// One command: its name, the forms a script writes it in (as the README and --help show them), how many
// arguments it takes, one line of help, and what runs it (false: the script asked to quit).
struct Command {
    ScriptCommandInfo info;
    bool (Driver::*run)(const Words& w, const std::vector<bool>& quoted);
};

class Driver {
  public:
    Driver(App& app, std::ostream& out, const DriverHooks& hooks)
        : app_(app), e_(app.engine()), out_(out), hooks_(hooks) {}

    static const std::vector<Command>& Commands();

    // Returns false when the script asked to quit.
    bool Run(const Words& w, const std::vector<bool>& quoted) {
        const Command* command = nullptr;
        for (const Command& c : Commands())
            if (w[0] == c.info.name) command = &c;
        if (!command) throw ScriptError("unknown command " + Quote(w[0]));
        const ScriptCommandInfo& info = command->info;
        const size_t given = w.size() - 1;
        if (given < info.minArgs || given > info.maxArgs)
            throw ScriptError(Quote(w[0]) + " takes " +
                              (info.minArgs == info.maxArgs
                                   ? std::to_string(info.minArgs)
                                   : std::to_string(info.minArgs) + " to " + std::to_string(info.maxArgs)) +
                              " argument" + (info.maxArgs == 1 ? "" : "s"));
        const bool goOn = (this->*command->run)(w, quoted);
        out_.flush();
        return goOn;
    }

    bool RunFrames(const Words& w, const std::vector<bool>&) {
        Frames(Whole(w[1], "the frame count", 0, kMaxFrames));
        return true;
    }

    bool Wait(const Words& w, const std::vector<bool>&) {
        Frames(FramesFor(Number(w[1], "the seconds", 0, kMaxSeconds)));
        return true;
    }

    // Headless frames run far faster than the wall clock, so a script cannot wait for a server by frame
    // time: this waits by the wall clock, running frames meanwhile, for at most the given seconds.
    bool WaitWeb(const Words& w, const std::vector<bool>&) {
        const double limit = w.size() > 1 ? Number(w[1], "the time limit", 0, kMaxSeconds) : kWaitWebSeconds;
        WebClient* web = e_.services().web;
        if (!web) return true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (web->InFlight() > 0 && !e_.quitRequested()) {
            if (std::chrono::steady_clock::now() >= deadline)
                throw std::runtime_error("timeout: " + std::to_string(web->InFlight()) +
                                         " web request(s) still in flight after " +
                                         (w.size() > 1 ? w[1] : Shown(kWaitWebSeconds)) + " s");
            Step(app_.options().fixedDt);
            // The answers come from another thread: let it run rather than spin through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool UntilScene(const Words& w, const std::vector<bool>&) {
        long long limit =
            FramesFor(w.size() > 2 ? Number(w[2], "the time limit", 0, kMaxSeconds) : kUntilSceneSeconds);
        for (long long i = 0; e_.CurrentSceneName() != w[1]; ++i) {
            if (i >= limit)
                throw std::runtime_error("timeout: scene " + Quote(w[1]) + " not loaded after " +
                                         (w.size() > 2 ? w[2] : Shown(kUntilSceneSeconds)) + " s (now in " +
                                         Quote(e_.CurrentSceneName()) + ")");
            Frames(1);
        }
        return true;
    }

    bool Tap(const Words& w, const std::vector<bool>&) {
        const float dt = app_.options().fixedDt;
        Vec2 c = Centre(Object(w[1]));
        Step(dt, {{PointerEvent::Type::Down, 0, c}});
        Step(dt, {{PointerEvent::Type::Up, 0, c}});
        return true;
    }

    bool Drag(const Words& w, const std::vector<bool>&) {
        const float dt = app_.options().fixedDt;
        Vec2 c = Centre(Object(w[1]));
        Vec2 d{static_cast<float>(Number(w[2], "DX", -kMaxDragPixels, kMaxDragPixels)),
               static_cast<float>(Number(w[3], "DY", -kMaxDragPixels, kMaxDragPixels))};
        long long steps = std::max(1LL, FramesFor(Number(w[4], "the seconds", 0, kMaxSeconds)));
        Step(dt, {{PointerEvent::Type::Down, 0, c}});
        for (long long i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(steps);
            Step(dt, {{PointerEvent::Type::Move, 0, c + d * k}});
        }
        Step(dt, {{PointerEvent::Type::Up, 0, c + d}});
        return true;
    }

    bool Back(const Words&, const std::vector<bool>&) {
        Step(app_.options().fixedDt, {}, true);
        return true;
    }

    // Escape is the back key, as in a window; the others reach the keyboard focus in the frame run.
    bool KeyLine(const Words& w, const std::vector<bool>&) {
        if (w[1] == "Escape") return Back(w, {});
        Key key;
        if (!KeyFromName(w[1], key))
            throw ScriptError("key takes Tab, ShiftTab, Enter, Space, Left, Right, Up, Down or Escape, not " +
                              Quote(w[1]));
        e_.input().PressKey(key);
        Step(app_.options().fixedDt);
        return true;
    }

    bool FocusLine(const Words&, const std::vector<bool>&) {
        GameObject* focused = e_.keyboardFocus ? e_.keyboardFocus->Focused() : nullptr;
        out_ << nlohmann::json{{"focus", focused ? nlohmann::json(focused->Path()) : nlohmann::json(nullptr)}}
                    .dump()
             << '\n';
        return true;
    }

    bool PauseOrResume(const Words& w, const std::vector<bool>&) {
        e_.Pause(w[0] == "pause");
        return true;
    }

    bool Quit(const Words&, const std::vector<bool>&) { return false; }

    bool Clock(const Words& w, const std::vector<bool>&) {
        if (w.size() == 1) {
            // The device's local time, as the game reads it now.
            out_ << nlohmann::json{{"clock", e_.services().clock->Now().ToIsoString()}}.dump() << '\n';
            return true;
        }
        if (w[1].empty() || w[1][0] != '+') throw ScriptError("clock takes +SECONDS");
        double s = Number(w[1].substr(1), "the seconds", 0, kMaxClockSeconds);
        if (s <= 0) throw ScriptError("the clock only moves forward: the seconds must be more than 0");
        if (!app_.manualClock()) throw ScriptError("the clock cannot be moved in this run");
        app_.manualClock()->Advance(s);  // past the year 9999: a line that cannot run (below)
        return true;
    }

    bool Net(const Words& w, const std::vector<bool>&) {
        if (w[1] != "on" && w[1] != "off") throw ScriptError("net takes on or off");
        if (!hooks_.setNetwork) throw ScriptError("this run's device has no network switch");
        hooks_.setNetwork(w[1] == "on");
        return true;
    }

    bool Dump(const Words& w, const std::vector<bool>&) {
        GameObject& o = Object(w[1]);
        if (w.size() > 2) KnownClass(w[2]);
        out_ << DumpObject(e_, o, w.size() > 2 ? w[2] : "").dump() << '\n';
        return true;
    }

    bool Find(const Words& w, const std::vector<bool>&) {
        KnownClass(w[1]);
        out_ << FindClass(e_, w[1]).dump() << '\n';
        return true;
    }

    bool SceneLine(const Words&, const std::vector<bool>&) {
        nlohmann::json j{{"scene", e_.CurrentSceneName()},
                         {"frame", e_.time().frameCount},
                         {"time", e_.time().time},
                         {"timeScale", e_.time().timeScale}};
        out_ << j.dump() << '\n';
        return true;
    }

    bool Statics(const Words& w, const std::vector<bool>&) {
        KnownClass(w[1]);
        out_ << DumpStatics(e_, w[1]).dump() << '\n';
        return true;
    }

    bool Prefs(const Words&, const std::vector<bool>&) {
        out_ << app_.prefs().ToJson().dump() << '\n';
        return true;
    }

    bool ScreenshotLine(const Words& w, const std::vector<bool>&) {
        Screenshot(w[1]);
        return true;
    }

    bool CallLine(const Words& w, const std::vector<bool>& quoted) {
        Call(w, quoted);
        return true;
    }

    // The frames run since the last frame-stats line (or the start), by the wall clock: a script sees a
    // frame too long for the screen's budget without a profiler.
    bool FrameStats(const Words&, const std::vector<bool>&) {
        // In the order a reader takes them in: how many, then the typical frame, then the worst.
        nlohmann::ordered_json j{{"frames", frameMs_.size()}, {"median_ms", 0.0}, {"max_ms", 0.0}};
        if (!frameMs_.empty()) {
            const double longest = *std::max_element(frameMs_.begin(), frameMs_.end());
            const size_t mid = frameMs_.size() / 2;
            std::nth_element(frameMs_.begin(), frameMs_.begin() + mid, frameMs_.end());
            double median = frameMs_[mid];
            if (frameMs_.size() % 2 == 0)
                median = (median + *std::max_element(frameMs_.begin(), frameMs_.begin() + mid)) / 2;
            j["median_ms"] = Rounded(median);
            j["max_ms"] = Rounded(longest);
        }
        frameMs_.clear();
        out_ << j.dump() << '\n';
        return true;
    }

  private:
    // Every frame the driver runs goes through here, so frame-stats sees them all.
    void Step(float dt, const std::vector<PointerEvent>& events = {}, bool back = false) {
        const double start = Now();
        app_.Step(dt, events, back);
        frameMs_.push_back(static_cast<float>((Now() - start) * 1000));
    }

    double Now() const {
        if (hooks_.wallClock) return hooks_.wallClock();
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // Hundredths of a millisecond: finer than a wall clock's frame-to-frame noise.
    static double Rounded(double ms) { return std::round(ms * 100) / 100; }

    void Frames(long long n) {
        for (long long i = 0; i < n && !e_.quitRequested(); ++i) Step(app_.options().fixedDt);
    }

    // The frames that make S seconds at this run's frame step; a tiny --fixed-dt cannot make it endless.
    long long FramesFor(double seconds) const {
        double n = std::ceil(seconds / app_.options().fixedDt - 1e-9);
        if (n > static_cast<double>(kMaxFrames))
            throw ScriptError(Shown(seconds) + " s at a frame step of " + Shown(app_.options().fixedDt) +
                              " s is more than " + std::to_string(kMaxFrames) + " frames");
        return std::max(0LL, static_cast<long long>(n));
    }

    // The registry's class of that name; the name came from the script, so it is quoted.
    const ClassInfo* KnownClass(const std::string& name) const {
        const ClassInfo* info = e_.registry().Find(name);
        if (!info) throw ScriptError("unknown class " + Quote(name));
        return info;
    }

    GameObject& Object(const std::string& path) {
        GameObject* o = e_.FindAny(path);
        if (!o) throw ScriptError("no object at " + Quote(path));
        return *o;
    }

    // Where a finger would press the object: its centre, which must be on the screen.
    Vec2 Centre(const GameObject& o) const {
        RectF r = o.rect().ComputeWorld().rect;
        Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        RectF screen{0, 0, static_cast<float>(e_.screen().width), static_cast<float>(e_.screen().height)};
        if (!screen.Contains(c))
            throw ScriptError(Quote(o.Path()) + " is off the screen, where no finger reaches it");
        return c;
    }

    void Call(const std::vector<std::string>& w, const std::vector<bool>& quoted) {
        GameObject& o = Object(w[1]);
        const ClassInfo* info = KnownClass(w[2]);
        Component* c = e_.registry().FindOn(o, w[2]);
        if (!c) throw ScriptError(Quote(w[1]) + " has no " + w[2]);
        const ClassInfo* actual = e_.registry().InfoOf(*c);
        const OperationInfo* op = actual ? actual->FindOperation(w[3]) : nullptr;
        if (!op) op = info->FindOperation(w[3]);
        if (!op) throw ScriptError(w[2] + " has no operation " + Quote(w[3]));
        Value arg;
        bool has = w.size() > 4;
        if (op->arg == ArgKind::None && has) throw ScriptError(w[2] + "." + w[3] + " takes no argument");
        if (op->arg != ArgKind::None && !has)
            throw ScriptError(w[2] + "." + w[3] + " takes " + ArgKindName(op->arg));
        if (has) {
            const std::string& a = w[4];
            switch (op->arg) {
                case ArgKind::Int:
                    arg = Value(static_cast<int>(Whole(a, "the argument", std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max())));
                    break;
                case ArgKind::Float: {
                    double most = std::numeric_limits<float>::max();
                    arg = Value(static_cast<float>(Number(a, "the argument", -most, most)));
                    break;
                }
                case ArgKind::Bool:
                    if (a != "true" && a != "false") throw ScriptError("the argument must be true or false");
                    arg = Value(a == "true");
                    break;
                case ArgKind::Text:
                    arg = Value(a);
                    break;
                case ArgKind::Object:
                    if (a == "null" && !quoted[4])
                        arg = Value(Handle<GameObject>());
                    else
                        arg = Value(Object(a).handle());
                    break;
                case ArgKind::Sprite: {
                    const SpriteAsset* s = e_.assets().FindSprite(a);
                    if (!s) throw ScriptError("unknown sprite " + Quote(a));
                    arg = Value(s);
                    break;
                }
                case ArgKind::None:
                    break;
            }
        }
        // A failure is logged and the game goes on, as for any call; the script stops, since what it
        // meant to do did not happen. A sequence the operation started counts up to its first wait.
        std::string name = w[2] + "." + w[3];
        uint64_t failures = e_.failureCount();
        e_.Guard(name, [&] { op->call(*c, arg); });
        if (e_.failureCount() != failures) throw ScriptError(name + " failed (" + e_.lastFailure() + ")");
    }

    void Screenshot(const std::string& file) {
        // The picture replaces a file, never a device, a FIFO or a folder (run as root, a screenshot onto a
        // disk's device would replace the device with a picture).
        std::error_code ec;
        const auto target = std::filesystem::status(file, ec);
        if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
            throw ScriptError(Quote(file) +
                              " exists and is not a regular file: no screenshot is written there");
        Renderer* r = hooks_.offscreen;
        if (!r) throw ScriptError("no off-screen renderer in this run, so no screenshot can be taken");
        Renderer* saved = e_.services().renderer;
        e_.services().renderer = r;
        e_.Draw();
        e_.services().renderer = saved;
        Texture shot(1, 1, Texture::Format::RGB24);
        if (!r->CaptureFrame(shot)) throw ScriptError("the frame could not be captured");
        std::vector<uint8_t> png = shot.EncodeToPNG();
        // As the preference store writes its file: a full disk leaves the old picture, not half a new one.
        try {
            WriteFileAtomically(file, png, true);
        } catch (const std::exception& e) {
            throw ScriptError(e.what());
        }
    }

    App& app_;
    Engine& e_;
    std::ostream& out_;
    const DriverHooks& hooks_;
    // Wall time of each frame since the last frame-stats line, in milliseconds (4 bytes a frame).
    std::vector<float> frameMs_;
};

const std::vector<Command>& Driver::Commands() {
    using D = Driver;
    static const std::vector<Command> commands = {
        {{"frames", {"frames N"}, 1, 1, "run N frames (0 to 1000000)"}, &D::RunFrames},
        {{"wait", {"wait S"}, 1, 1, "run frames for S seconds of frame time, unscaled (0 to 10000)"},
         &D::Wait},
        {{"wait-web",
          {"wait-web [S]"},
          0,
          1,
          "run frames until no web request is in flight; exit status 1 after S seconds of wall time (default "
          "30)"},
         &D::WaitWeb},
        {{"until-scene",
          {"until-scene NAME [S]"},
          1,
          2,
          "run frames until scene NAME is loaded; exit status 1 after S seconds (default 30)"},
         &D::UntilScene},
        {{"tap", {"tap PATH"}, 1, 1, "press and release the pointer at the object's centre"}, &D::Tap},
        {{"drag",
          {"drag PATH DX DY S"},
          4,
          4,
          "press on PATH, move by (DX, DY) pixels over S seconds, release"},
         &D::Drag},
        {{"call", {"call PATH CLASS OPERATION [ARG]"}, 3, 4, "call a content-callable operation"},
         &D::CallLine},
        {{"back", {"back"}, 0, 0, "the back key is released this frame"}, &D::Back},
        {{"key",
          {"key NAME"},
          1,
          1,
          "press a key for one frame: Tab, ShiftTab, Enter, Space, Left, Right, Up, Down, Escape (the back "
          "key)"},
         &D::KeyLine},
        {{"focus", {"focus"}, 0, 0, "print the path of the control the keyboard focus is on, or null"},
         &D::FocusLine},
        {{"pause", {"pause"}, 0, 0, "the app goes to the background"}, &D::PauseOrResume},
        {{"resume", {"resume"}, 0, 0, "the app comes back from the background"}, &D::PauseOrResume},
        {{"quit", {"quit"}, 0, 0, "the app quits (the quit hooks run) and the script ends"}, &D::Quit},
        {{"clock",
          {"clock", "clock +S"},
          0,
          1,
          "print the device's local time; with +S, move it S seconds forward without running frames"},
         &D::Clock},
        {{"net", {"net on", "net off"}, 1, 1, "switch the device's network reachability"}, &D::Net},
        {{"dump", {"dump PATH [CLASS]"}, 1, 2, "print the object, its rectangle, children and components"},
         &D::Dump},
        {{"find", {"find CLASS"}, 1, 1, "print the paths of every object carrying CLASS"}, &D::Find},
        {{"scene", {"scene"}, 0, 0, "print the scene's name, frame count, game time and time scale"},
         &D::SceneLine},
        {{"statics", {"statics CLASS"}, 1, 1, "print the class-wide fields of CLASS"}, &D::Statics},
        {{"prefs", {"prefs"}, 0, 0, "print the preference store"}, &D::Prefs},
        {{"screenshot", {"screenshot FILE"}, 1, 1, "draw the frame and write it as PNG"}, &D::ScreenshotLine},
        {{"frame-stats",
          {"frame-stats"},
          0,
          0,
          "print the frames run since the last frame-stats and their median and longest wall time"},
         &D::FrameStats},
    };
    return commands;
}

// Reads one line in pieces, never more than kMaxLineBytes of it.
enum class LineRead { Line, End, TooLong };
LineRead ReadScriptLine(std::istream& in, std::string& line) {
    line.clear();
    char piece[4096];
    for (;;) {
        in.get(piece, sizeof piece, '\n');
        const auto n = static_cast<size_t>(in.gcount());
        line.append(piece, n);
        if (line.size() > kMaxLineBytes) return LineRead::TooLong;
        if (in.bad()) return LineRead::End;
        if (in.eof()) return line.empty() && n == 0 ? LineRead::End : LineRead::Line;
        if (n == 0) in.clear();  // an empty piece sets failbit: the line ends here or is empty
        if (in.peek() == '\n') {
            in.ignore();
            return LineRead::Line;
        }
    }
}

}  // namespace

std::vector<ScriptCommandInfo> ScriptCommands() {
    std::vector<ScriptCommandInfo> out;
    for (const Command& c : Driver::Commands()) out.push_back(c.info);
    return out;
}

std::string ScriptCommandsHelp() {
    std::vector<std::pair<std::string, const char*>> rows;
    size_t width = 0;
    for (const Command& c : Driver::Commands()) {
        std::string forms;
        for (const char* f : c.info.usages) forms += (forms.empty() ? "" : ", ") + std::string(f);
        width = std::max(width, forms.size());
        rows.emplace_back(std::move(forms), c.info.help);
    }
    std::string text = "script commands (one a line; # starts a comment; \"quoted text\" holds spaces):\n\n";
    for (auto& [forms, help] : rows)
        text += "  " + forms + std::string(width + 2 - forms.size(), ' ') + help + "\n";
    return text;
}

int RunHeadless(App& app, std::istream& script, const std::string& scriptName, std::ostream& out,
                std::ostream& err, const DriverHooks& hooks) {
    Driver d(app, out, hooks);
    app.SetFramesWaitForBackgroundWork(true);
    std::string line;
    int lineNo = 0, status = 0;
    for (;;) {
        const LineRead read = ReadScriptLine(script, line);
        if (read == LineRead::End) break;
        ++lineNo;
        std::string where = scriptName + ":" + std::to_string(lineNo) + ": ";
        if (read == LineRead::TooLong) {
            err << where << "the line is longer than " << kMaxLineBytes << " bytes; it begins " << Quote(line)
                << '\n';
            status = 2;
            break;
        }
        std::vector<bool> quoted;
        std::vector<std::string> words;
        try {
            try {
                words = SplitScriptLine(line, &quoted);
            } catch (const std::invalid_argument& e) {
                throw ScriptError(e.what());
            }
            if (words.empty()) continue;
            if (!d.Run(words, quoted)) break;
        } catch (const ScriptError& e) {
            status = 2;
            err << where << e.what() << " in: " << Quote(line) << '\n';
        } catch (const ClockOutOfRange& e) {
            // A line that would run the device's clock past the year 9999 (clock +S, or the frames of any
            // line with the clock near its end) cannot run, whichever moved it.
            status = 2;
            err << where << e.what() << " in: " << Quote(line) << '\n';
        } catch (const std::exception& e) {
            // A timeout, or the game itself failing on this line (a scene that cannot load): status 1.
            status = 1;
            err << where << e.what() << " in: " << Quote(line) << '\n';
        }
        if (status != 0) break;
        if (app.engine().quitRequested()) break;
    }
    if (status == 0 && script.bad()) {
        err << scriptName << ": cannot read the script after line " << lineNo << '\n';
        status = 2;
    }
    app.Shutdown();
    return status;
}

}  // namespace velmora
