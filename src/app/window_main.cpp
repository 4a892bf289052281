#include "app/window_main.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_events.h"
#include "backends/sdl/sdl_renderer.h"
#include "backends/sim/simulated_outside.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/assets.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/audio_device.h"
#include "platform/os/canvas_size.h"
#include "platform/storage/file_system.h"

namespace velmora {

namespace {

struct SdlVideo {
    SdlVideo() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start the window system: ") + SDL_GetError());
    }
    ~SdlVideo() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The window is the last of SDL in use: let go of all of it (its system bus connection too).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// The window's first size: the portrait canvas fitted into most of the screen's height.
void FirstSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    h = std::clamp(static_cast<int>(usable.h * 0.9f), 320, kCanvasHeight);
    w = h * kCanvasWidth / kCanvasHeight;
}

// Commands a test hands the window (see window_main.h).
class TestScript {
  public:
    explicit TestScript(const char* path) {
        if (!path || !*path) return;
        std::ifstream in(path);
        if (!in) throw std::runtime_error(std::string("cannot read the window test script ") + path);
        for (std::string line; std::getline(in, line);) {
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string s; words >> s;) w.push_back(s);
            if (!w.empty()) lines_.push_back(w);
        }
        active_ = true;
    }
    bool active() const { return active_; }
    bool fixedStep() const { return active_ && !realtime; }
    bool vsyncOn = false;
    std::string rendererName;

    // Runs commands until one asks for frames; returns the frames to run before the next command.
    int backs = 0;  // frames that saw the back key
    // "realtime": from here on the window runs at its own pace with real frame times (for measuring).
    bool realtime = false;
    std::vector<double> frameMs;  // time from one frame's start to the next, while realtime
    std::vector<double> stepMs;   // of which the game's update and drawing (before the picture is shown)

    void Next(SDL_Window* window, App& app, SdlRenderer& renderer, bool paused, Texture& capture) {
        if (framesLeft_ > 0) {
            --framesLeft_;
            return;
        }
        while (at_ < lines_.size()) {
            const std::vector<std::string>& w = lines_[at_++];
            const std::string& cmd = w[0];
            auto num = [&](size_t i) { return i < w.size() ? std::atoi(w[i].c_str()) : 0; };
            SDL_Event e{};
            if (cmd == "frames") {
                framesLeft_ = std::max(0, num(1) - 1);
                return;
            } else if (cmd == "key") {
                e.type = SDL_KEYDOWN;
                e.key.windowID = SDL_GetWindowID(window);
                e.key.keysym.sym = w.size() > 1 && w[1] == "back" ? SDLK_AC_BACK : SDLK_ESCAPE;
                e.key.state = SDL_PRESSED;
                SDL_PushEvent(&e);
                e.type = SDL_KEYUP;
                e.key.state = SDL_RELEASED;
                SDL_PushEvent(&e);
            } else if (cmd == "click") {
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.windowID = SDL_GetWindowID(window);
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = SDL_PRESSED;
                e.button.clicks = 1;
                e.button.x = num(1);
                e.button.y = num(2);
                SDL_PushEvent(&e);
                e.type = SDL_MOUSEBUTTONUP;
                e.button.state = SDL_RELEASED;
                SDL_PushEvent(&e);
            } else if (cmd == "minimize" || cmd == "restore" || cmd == "close") {
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = SDL_GetWindowID(window);
                e.window.event = cmd == "minimize"  ? SDL_WINDOWEVENT_MINIMIZED
                                 : cmd == "restore" ? SDL_WINDOWEVENT_RESTORED
                                                    : SDL_WINDOWEVENT_CLOSE;
                SDL_PushEvent(&e);
            } else if (cmd == "resize") {
                SDL_SetWindowSize(window, num(1), num(2));
            } else if (cmd == "capture" && w.size() > 1) {
                bool ok = renderer.CaptureFrame(capture);
                if (ok) {
                    auto png = EncodePng(capture.Pixels().data(), capture.Width(), capture.Height(), 3, 1);
                    try {
                        WriteFileAtomically(w[1], png, true);
                    } catch (const std::exception& failure) {
                        std::cerr << "velmora: window test: " << failure.what() << '\n';
                    }
                } else {
                    std::cerr << "velmora: window test: no frame to capture\n";
                }
            } else if (cmd == "net" && w.size() > 1) {
                app.outside().device.SetNetwork(w[1] == "on");
            } else if (cmd == "call" && w.size() > 3) {
                // An operation without an argument, as a bound control would call it.
                GameObject* o = app.engine().FindAny(w[1]);
                Component* c = o ? app.engine().registry().FindOn(*o, w[2]) : nullptr;
                if (c)
                    app.engine().Guard(w[2] + "." + w[3],
                                       [&] { CallOperation(app.engine().registry(), *c, w[3], Value()); });
                else
                    std::cerr << "velmora: window test: no " << w[2] << " at \"" << w[1] << "\"\n";
            } else if (cmd == "realtime") {
                realtime = true;
                frameMs.clear();
                stepMs.clear();
            } else if (cmd == "stats") {
                std::vector<double> v = frameMs;
                std::sort(v.begin(), v.end());
                auto pct = [&](double p) {
                    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
                };
                double sum = 0;
                for (double d : v) sum += d;
                std::cout << "{\"frames\": " << v.size()
                          << ", \"fps\": " << (sum > 0 ? 1000.0 * v.size() / sum : 0)
                          << ", \"p50Ms\": " << pct(0.5) << ", \"p99Ms\": " << pct(0.99)
                          << ", \"maxMs\": " << (v.empty() ? 0.0 : v.back()) << ", \"maxStepMs\": "
                          << (stepMs.empty() ? 0.0 : *std::max_element(stepMs.begin(), stepMs.end()))
                          << ", \"vsync\": " << (vsyncOn ? "true" : "false") << ", \"renderer\": \""
                          << rendererName << "\"}" << std::endl;
            } else if (cmd == "report") {
                const Letterbox& b = renderer.letterbox();
                std::cout << "{\"scene\": \"" << app.engine().CurrentSceneName()
                          << "\", \"frame\": " << app.engine().time().frameCount
                          << ", \"paused\": " << (paused ? "true" : "false") << ", \"backs\": " << backs
                          << ", \"output\": [" << b.outputW << ", " << b.outputH << "], \"view\": ["
                          << b.offsetX << ", " << b.offsetY << ", " << b.viewW << ", " << b.viewH << "]}"
                          << std::endl;
            } else {
                std::cerr << "velmora: window test: unknown command \"" << cmd << "\"\n";
            }
        }
    }

    // The last line a test reads: how the window ended and whether the quit hooks had run.
    void Ended(const char* how, App& app) {
        if (!active_) return;
        std::cout << "{\"ended\": \"" << how << "\", \"frame\": " << app.engine().time().frameCount
                  << ", \"quitHooksRan\": " << (app.engine().quitHooksRan() ? "true" : "false") << "}"
                  << std::endl;
    }

  private:
    std::vector<std::vector<std::string>> lines_;
    size_t at_ = 0;
    int framesLeft_ = 0;
    bool active_ = false;
};

// The renderer's options for a window: what it keeps at hand and how it reads ahead.
SdlRenderer::Options WindowRendererOptions(const std::filesystem::path& content,
                                           const SDL_RendererInfo& info) {
    SdlRenderer::Options ro;
    ro.canvasW = kCanvasWidth;
    ro.canvasH = kCanvasHeight;
    ro.contentDir = content;
    // A window keeps the scene's art and the next scene's at hand (read behind the curtain), not the whole
    // game's: the busiest scene holds about 27 MB of sprites. Its hidden pictures (pop-ups, the wardrobe's
    // lists) are read ahead up to 40 MB with what is on its way: at 64 the window peaked 11 MiB higher.
    ro.sprites.budgetBytes = size_t{80} << 20;
    ro.sprites.prefetchBytes = size_t{40} << 20;
    ro.sprites.decodeBytes = size_t{12} << 20;
    ro.sprites.workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    // Without a GPU the window draws in software, which wants steady pictures baked (see SdlRenderer), and
    // a second thread scales a backdrop's copy.
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        ro.bakedBytes = size_t{64} << 20;
        ro.scaleHelpers = std::thread::hardware_concurrency() > 1 ? 1 : 0;
    }
    return ro;
}

// What the desktop stands in for: the system's browser and picture viewer.
void ConnectDesktop(App& app) {
    // Addresses the game opens go to the system's browser (the device has checked them first).
    app.outside().device.SetBrowser([](const std::string& url, std::string* error) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        *error = SDL_GetError();
        return false;
    });
    // A share on the desktop shows the picture in the desktop's own viewer: SDL hands its file: address to
    // the system's opener as one argument, no shell. Only pictures the game saved itself get there.
    app.outside().android.SetPictureOpener(
        [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0)
                std::cerr << "velmora: cannot open " << url << ": " << SDL_GetError() << '\n';
        },
        [&app](const std::string& path) { return app.files().WrittenThisRun(path); });
}

// The window's events of one frame, handed to the renderer and the translator; true when the window closes.
bool HandleWindowEvents(SdlEventTranslator& events, SdlRenderer& renderer, App& app,
                        const std::function<void()>& updateGeometry) {
    bool close = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            updateGeometry();
        // The system lost the window's picture (uncovered, restored): show the kept one again.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN))
            renderer.Exposed();
        // What the renderer's targets (or its device) held is gone: the next frame is drawn whole.
        if (e.type == SDL_RENDER_TARGETS_RESET) renderer.TargetsReset();
        if (e.type == SDL_RENDER_DEVICE_RESET) renderer.DeviceReset();
        switch (events.Handle(e)) {
            case SdlEventTranslator::Lifecycle::Pause:
                app.engine().Pause(true);
                break;
            case SdlEventTranslator::Lifecycle::Resume:
                app.engine().Pause(false);
                break;
            case SdlEventTranslator::Lifecycle::Close:
                close = true;
                break;
            case SdlEventTranslator::Lifecycle::None:
                break;
        }
    }
    return close;
}

}  // namespace

int RunWindowed(const AppOptions& options) {
    SdlVideo video;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int w = 0, h = 0;
    FirstSize(w, h);
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), 180, 320);

    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    std::filesystem::path content =
        options.contentDir.empty() ? std::filesystem::path(VELMORA_DEFAULT_CONTENT_DIR) : options.contentDir;
    const SdlRenderer::Options ro = WindowRendererOptions(content, info);
    // The renderer goes before the window (declared after it).
    auto renderer = std::make_unique<SdlRenderer>(sdlRenderer, nullptr, ro);

    std::string audioError;
    std::unique_ptr<AudioDevice> audio = CreateSdlAudio(content, &audioError);
    if (!audio) {
        std::cerr << "velmora: playing without sound (" << audioError << ")\n";
        audio = std::make_unique<NullAudioDevice>();
    }

    App app(options, renderer.get(), audio.get());
    ConnectDesktop(app);
    TestScript script(std::getenv("VELMORA_WINDOW_TEST_SCRIPT"));
    script.vsyncOn = vsync;
    script.rendererName = info.name ? info.name : "";
    Texture capture(1, 1, Texture::Format::RGB24);

    SdlEventTranslator events;
    auto updateGeometry = [&] {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        renderer->QueryOutputSize(dw, dh);
        SDL_GetWindowSize(window.get(), &ww, &wh);
        renderer->SetOutputSize(dw, dh);
        events.SetGeometry(renderer->letterbox(), ww > 0 ? static_cast<float>(dw) / ww : 1.f,
                           wh > 0 ? static_cast<float>(dh) / wh : 1.f);
    };
    updateGeometry();
    SDL_ShowWindow(window.get());
    app.Boot();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        const bool close = HandleWindowEvents(events, *renderer, app, updateGeometry);
        if (close) {
            app.Shutdown();
            script.Ended("close", app);
            return 0;
        }

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(static_cast<float>(now - last) / static_cast<float>(freq), 0.25f);
        // A test script runs at a fixed step, as fast as the window can draw.
        if (script.fixedStep()) dt = 1.f / 60.f;
        if (script.realtime) script.frameMs.push_back(dt * 1000.0);
        last = now;
        if (events.paused()) {
            // In the background the game does not run; the window still shows its last picture.
            events.TakeFrameEvents();
            events.TakeBack();
            events.TakeKeys();
            app.engine().Draw();
            renderer->Present();
            if (script.active())
                script.Next(window.get(), app, *renderer, true, capture);
            else
                SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        std::vector<PointerEvent> pointer = events.TakeFrameEvents();
        bool back = events.TakeBack();
        for (Key key : events.TakeKeys()) app.engine().input().PressKey(key);
        script.backs += back ? 1 : 0;
        const Uint64 stepStart = SDL_GetPerformanceCounter();
        app.Step(dt, pointer, back);
        if (script.realtime)
            script.stepMs.push_back(static_cast<double>(SDL_GetPerformanceCounter() - stepStart) * 1000.0 /
                                    freq);
        if (script.active()) script.Next(window.get(), app, *renderer, false, capture);
        // A frame that changed nothing presents nothing: vertical sync then does not hold the pace.
        const bool presented = renderer->Present();
        if (app.engine().quitRequested()) {
            app.Shutdown();
            script.Ended("quit", app);
            return 0;
        }

        // Where vertical sync does not hold the pace (no sync, or a virtual display), hold it at 60 frames a
        // second rather than spin.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        double rest = 1.0 / 60.0 - spent;
        if (!script.fixedStep() && rest > (vsync && presented ? 0.004 : 0.001))
            SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
}

}  // namespace velmora
