#include "app/headless_driver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/app.h"
#include "app/object_dump.h"
#include "platform/charconv_compat.h"
#include "platform/class_registry.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/renderer.h"
#include "platform/texture.h"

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
                          ", not \"" + w + "\"");
    return v;
}

// Decimal digits with an optional minus sign, between lo and hi.
long long Whole(const std::string& w, const char* what, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi)
        throw ScriptError(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not \"" + w + "\"");
    return v;
}

// How long until-scene waits when the line gives no time.
constexpr double kUntilSceneSeconds = 30;

class Driver {
  public:
    Driver(App& app, std::ostream& out, const DriverHooks& hooks)
        : app_(app), e_(app.engine()), out_(out), hooks_(hooks) {}

    // Returns false when the script asked to quit.
    bool Run(const std::vector<std::string>& w, const std::vector<bool>& quoted) {
        const std::string& cmd = w[0];
        auto need = [&](size_t lo, size_t hi) {
            if (w.size() - 1 < lo || w.size() - 1 > hi)
                throw ScriptError(
                    "\"" + cmd + "\" takes " +
                    (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                    " argument" + (hi == 1 ? "" : "s"));
        };
        float dt = app_.options().fixedDt;
        if (cmd == "frames") {
            need(1, 1);
            Frames(Whole(w[1], "the frame count", 0, kMaxFrames));
        } else if (cmd == "wait") {
            need(1, 1);
            Frames(FramesFor(Number(w[1], "the seconds", 0, kMaxSeconds)));
        } else if (cmd == "until-scene") {
            need(1, 2);
            long long limit =
                FramesFor(w.size() > 2 ? Number(w[2], "the time limit", 0, kMaxSeconds) : kUntilSceneSeconds);
            for (long long i = 0; e_.CurrentSceneName() != w[1]; ++i) {
                if (i >= limit)
                    throw std::runtime_error("timeout: scene \"" + w[1] + "\" not loaded after " +
                                             (w.size() > 2 ? w[2] : Shown(kUntilSceneSeconds)) +
                                             " s (now in \"" + e_.CurrentSceneName() + "\")");
                Frames(1);
            }
        } else if (cmd == "tap") {
            need(1, 1);
            Vec2 c = Centre(Object(w[1]));
            app_.Step(dt, {{PointerEvent::Type::Down, 0, c}});
            app_.Step(dt, {{PointerEvent::Type::Up, 0, c}});
        } else if (cmd == "drag") {
            need(4, 4);
            Vec2 c = Centre(Object(w[1]));
            Vec2 d{static_cast<float>(Number(w[2], "DX", -kMaxDragPixels, kMaxDragPixels)),
                   static_cast<float>(Number(w[3], "DY", -kMaxDragPixels, kMaxDragPixels))};
            long long steps = std::max(1LL, FramesFor(Number(w[4], "the seconds", 0, kMaxSeconds)));
            app_.Step(dt, {{PointerEvent::Type::Down, 0, c}});
            for (long long i = 1; i <= steps; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(steps);
                app_.Step(dt, {{PointerEvent::Type::Move, 0, c + d * k}});
            }
            app_.Step(dt, {{PointerEvent::Type::Up, 0, c + d}});
        } else if (cmd == "call") {
            need(3, 4);
            Call(w, quoted);
        } else if (cmd == "back") {
            need(0, 0);
            app_.Step(dt, {}, true);
        } else if (cmd == "pause" || cmd == "resume") {
            need(0, 0);
            e_.Pause(cmd == "pause");
        } else if (cmd == "quit") {
            need(0, 0);
            return false;
        } else if (cmd == "clock") {
            need(0, 1);
            if (w.size() == 1) {
                // The device's local time, as the game reads it now.
                out_ << nlohmann::json{{"clock", e_.services().clock->Now().ToIsoString()}}.dump() << '\n';
            } else {
                if (w[1].empty() || w[1][0] != '+') throw ScriptError("clock takes +SECONDS");
                double s = Number(w[1].substr(1), "the seconds", 0, kMaxClockSeconds);
                if (s <= 0)
                    throw ScriptError("the clock only moves forward: the seconds must be more than 0");
                if (!app_.manualClock()) throw ScriptError("the clock cannot be moved in this run");
                try {
                    app_.manualClock()->Advance(s);
                } catch (const std::out_of_range&) {
                    throw ScriptError("the clock cannot move past the year 9999");
                }
            }
        } else if (cmd == "net") {
            need(1, 1);
            if (w[1] != "on" && w[1] != "off") throw ScriptError("net takes on or off");
            if (!hooks_.setNetwork) throw ScriptError("this run's device has no network switch");
            hooks_.setNetwork(w[1] == "on");
        } else if (cmd == "dump") {
            need(1, 2);
            GameObject& o = Object(w[1]);
            if (w.size() > 2 && !e_.registry().Find(w[2]))
                throw ScriptError("unknown class \"" + w[2] + "\"");
            out_ << DumpObject(e_, o, w.size() > 2 ? w[2] : "").dump() << '\n';
        } else if (cmd == "find") {
            need(1, 1);
            if (!e_.registry().Find(w[1])) throw ScriptError("unknown class \"" + w[1] + "\"");
            out_ << FindClass(e_, w[1]).dump() << '\n';
        } else if (cmd == "scene") {
            need(0, 0);
            nlohmann::json j{{"scene", e_.CurrentSceneName()},
                             {"frame", e_.time().frameCount},
                             {"time", e_.time().time},
                             {"timeScale", e_.time().timeScale}};
            out_ << j.dump() << '\n';
        } else if (cmd == "statics") {
            need(1, 1);
            if (!e_.registry().Find(w[1])) throw ScriptError("unknown class \"" + w[1] + "\"");
            out_ << DumpStatics(e_, w[1]).dump() << '\n';
        } else if (cmd == "prefs") {
            need(0, 0);
            out_ << app_.prefs().ToJson().dump() << '\n';
        } else if (cmd == "screenshot") {
            need(1, 1);
            Screenshot(w[1]);
        } else {
            throw ScriptError("unknown command \"" + cmd + "\"");
        }
        out_.flush();
        return true;
    }

  private:
    void Frames(long long n) {
        for (long long i = 0; i < n && !e_.quitRequested(); ++i) app_.Step(app_.options().fixedDt);
    }

    // The frames that make S seconds at this run's frame step; a tiny --fixed-dt cannot make it endless.
    long long FramesFor(double seconds) const {
        double n = std::ceil(seconds / app_.options().fixedDt - 1e-9);
        if (n > static_cast<double>(kMaxFrames))
            throw ScriptError(Shown(seconds) + " s at a frame step of " + Shown(app_.options().fixedDt) +
                              " s is more than " + std::to_string(kMaxFrames) + " frames");
        return std::max(0LL, static_cast<long long>(n));
    }

    GameObject& Object(const std::string& path) {
        GameObject* o = e_.FindAny(path);
        if (!o) throw ScriptError("no object at \"" + path + "\"");
        return *o;
    }

    // Where a finger would press the object: its centre, which must be on the screen.
    Vec2 Centre(const GameObject& o) const {
        RectF r = o.rect().ComputeWorld().rect;
        Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        RectF screen{0, 0, static_cast<float>(e_.screen().width), static_cast<float>(e_.screen().height)};
        if (!screen.Contains(c))
            throw ScriptError("\"" + o.Path() + "\" is off the screen, where no finger reaches it");
        return c;
    }

    void Call(const std::vector<std::string>& w, const std::vector<bool>& quoted) {
        GameObject& o = Object(w[1]);
        const ClassInfo* info = e_.registry().Find(w[2]);
        if (!info) throw ScriptError("unknown class \"" + w[2] + "\"");
        Component* c = e_.registry().FindOn(o, w[2]);
        if (!c) throw ScriptError("\"" + w[1] + "\" has no " + w[2]);
        const ClassInfo* actual = e_.registry().InfoOf(*c);
        const OperationInfo* op = actual ? actual->FindOperation(w[3]) : nullptr;
        if (!op) op = info->FindOperation(w[3]);
        if (!op) throw ScriptError(w[2] + " has no operation \"" + w[3] + "\"");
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
                    if (!s) throw ScriptError("unknown sprite \"" + a + "\"");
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
};

}  // namespace

int RunHeadless(App& app, std::istream& script, const std::string& scriptName, std::ostream& out,
                std::ostream& err, const DriverHooks& hooks) {
    Driver d(app, out, hooks);
    app.SetFramesWaitForBackgroundWork(true);
    std::string line;
    int lineNo = 0, status = 0;
    while (std::getline(script, line)) {
        ++lineNo;
        std::vector<bool> quoted;
        std::vector<std::string> words;
        std::string where = scriptName + ":" + std::to_string(lineNo) + ": ";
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
            err << where << e.what() << " in: " << line << '\n';
        } catch (const std::exception& e) {
            // A timeout, or the game itself failing on this line (a scene that cannot load): status 1.
            status = 1;
            err << where << e.what() << " in: " << line << '\n';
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
