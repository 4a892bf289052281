#include "app/headless_driver.h"

#include <cmath>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/app.h"
#include "app/object_dump.h"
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

double Number(const std::string& w, const char* what) {
    try {
        size_t used = 0;
        double v = std::stod(w, &used);
        if (used != w.size() || !std::isfinite(v)) throw std::invalid_argument(w);
        return v;
    } catch (const std::exception&) {
        throw ScriptError(std::string(what) + " must be a number, not \"" + w + "\"");
    }
}

int Whole(const std::string& w, const char* what) {
    double v = Number(w, what);
    if (v != std::floor(v) || v < 0 || v > 1e9)
        throw ScriptError(std::string(what) + " must be a whole number, not \"" + w + "\"");
    return static_cast<int>(v);
}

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
            Frames(Whole(w[1], "the frame count"));
        } else if (cmd == "wait") {
            need(1, 1);
            double s = Number(w[1], "the seconds");
            if (s < 0) throw ScriptError("the seconds cannot be negative");
            double t = 0;
            while (t + 1e-9 < s) {
                Frames(1);
                t += dt;
            }
        } else if (cmd == "until-scene") {
            need(1, 2);
            double limit = w.size() > 2 ? Number(w[2], "the time limit") : 30.0;
            double t = 0;
            while (e_.CurrentSceneName() != w[1]) {
                if (t >= limit)
                    throw std::runtime_error("timeout: scene \"" + w[1] + "\" not loaded after " + w.back() +
                                             " s (now in \"" + e_.CurrentSceneName() + "\")");
                Frames(1);
                t += dt;
            }
        } else if (cmd == "tap") {
            need(1, 1);
            Vec2 c = Centre(Object(w[1]));
            app_.Step(dt, {{PointerEvent::Type::Down, 0, c}});
            app_.Step(dt, {{PointerEvent::Type::Up, 0, c}});
        } else if (cmd == "drag") {
            need(4, 4);
            Vec2 c = Centre(Object(w[1]));
            Vec2 d{static_cast<float>(Number(w[2], "DX")), static_cast<float>(Number(w[3], "DY"))};
            double s = Number(w[4], "the seconds");
            int steps = std::max(1, static_cast<int>(std::ceil(s / dt - 1e-9)));
            app_.Step(dt, {{PointerEvent::Type::Down, 0, c}});
            for (int i = 1; i <= steps; ++i) {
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
            need(1, 1);
            if (w[1].empty() || w[1][0] != '+') throw ScriptError("clock takes +SECONDS");
            double s = Number(w[1].substr(1), "the seconds");
            if (!app_.manualClock()) throw ScriptError("the clock cannot be moved in this run");
            app_.manualClock()->Advance(s);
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
    void Frames(int n) {
        for (int i = 0; i < n && !e_.quitRequested(); ++i) app_.Step(app_.options().fixedDt);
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
                case ArgKind::Int: {
                    double v = Number(a, "the argument");
                    if (v != std::floor(v) || std::fabs(v) > 2147483647.0)
                        throw ScriptError("the argument must be a whole number");
                    arg = Value(static_cast<int>(v));
                    break;
                }
                case ArgKind::Float:
                    arg = Value(static_cast<float>(Number(a, "the argument")));
                    break;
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
        e_.Guard(w[2] + "." + w[3], [&] { op->call(*c, arg); });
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
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        if (!f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())))
            throw ScriptError("cannot write \"" + file + "\"");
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
    std::string line;
    int lineNo = 0;
    while (std::getline(script, line)) {
        ++lineNo;
        std::vector<bool> quoted;
        std::vector<std::string> words;
        std::string where = scriptName + ":" + std::to_string(lineNo) + ": ";
        try {
            words = SplitScriptLine(line, &quoted);
            if (words.empty()) continue;
            if (!d.Run(words, quoted)) break;
        } catch (const ScriptError& e) {
            err << where << e.what() << " in: " << line << '\n';
            app.Shutdown();
            return 2;
        } catch (const std::invalid_argument& e) {
            err << where << e.what() << " in: " << line << '\n';
            app.Shutdown();
            return 2;
        } catch (const std::exception& e) {
            err << where << e.what() << '\n';
            app.Shutdown();
            return 1;
        }
        if (app.engine().quitRequested()) break;
    }
    app.Shutdown();
    return 0;
}

}  // namespace velmora
