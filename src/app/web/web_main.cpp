// The game in a browser page: the executable's entry point in the web build (as app/main.cpp is on the
// desktop). The browser owns the frame loop, so the game runs one frame per animation frame the browser
// hands it (emscripten_set_main_loop) and never blocks; start-up waits, frame by frame, until the data
// folder has been read back from the browser's storage.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_events.h"
#include "backends/sdl/sdl_renderer.h"
#include "backends/sim/simulated_outside.h"
#include "backends/web/web_page.h"
#include "platform/content/assets.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/scene_drawer.h"
#include "platform/os/audio_device.h"
#include "platform/os/log.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preference_store.h"
#include "platform/text/translations.h"
#include "platform/ui/announcer.h"

namespace velmora {
namespace {

constexpr int kCanvasW = 1080, kCanvasH = 1920;
constexpr const char* kDataDir = "/data";

// The renderer reads a scene's pictures ahead behind the loading curtain; in a page the packs of later
// scenes may still be on their way, and a pack read while it is missing counts as unreadable for the run.
// So the read-ahead waits until every pack it names has arrived (CatchUp, each frame).
class WebRenderer : public SdlRenderer {
  public:
    WebRenderer(SDL_Renderer* renderer, const Options& options)
        : SdlRenderer(renderer, nullptr, options), contentDir_(options.contentDir) {}
    void PrefetchSprites(const SceneSprites& sprites) override {
        waiting_ = sprites;
        pages_.clear();
        for (const auto* list : {&sprites.active, &sprites.inactive})
            for (const SpriteAsset* s : *list)
                if (s) pages_.insert(s->page);
        hasWaiting_ = true;
        CatchUp();
    }
    void CatchUp() {
        if (!hasWaiting_) return;
        for (const std::string& page : pages_) {
            std::error_code ec;
            if (!std::filesystem::exists(contentDir_ / page, ec)) return;
        }
        hasWaiting_ = false;
        SdlRenderer::PrefetchSprites(waiting_);
    }

  private:
    std::filesystem::path contentDir_;
    SceneSprites waiting_;
    std::set<std::string> pages_;
    bool hasWaiting_ = false;
};

struct WebGame {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<WebRenderer> renderer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<App> app;
    SdlEventTranslator events;
    double last = 0;
    int cssW = 0, cssH = 0, pixelW = 0, pixelH = 0;
    std::string lastScene;
    double heldSince = 0;  // when the frames began to wait for a scene's content; 0: not waiting
};

WebGame* game = nullptr;

// The canvas fills the largest 9:16 box the window holds, in CSS pixels; the page letterboxes around it.
// Its backing store has the screen's own pixels (up to the game's canvas), so a phone at a device pixel
// ratio of 3 draws sharp. SDL's window is the box in CSS pixels, which is what its pointer events
// measure in; the page sets the two sizes itself each time either is off, so nothing SDL does on a
// resize of the browser's window (where it sizes the canvas by the device pixel ratio, uncapped) lasts.
void FitCanvas(WebGame& g) {
    const PageBox box = FitPageCanvas(kCanvasW, kCanvasH);
    if (box.cssW == g.cssW && box.cssH == g.cssH && box.pixelW == g.pixelW && box.pixelH == g.pixelH) return;
    g.cssW = box.cssW;
    g.cssH = box.cssH;
    g.pixelW = box.pixelW;
    g.pixelH = box.pixelH;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g.window, &ww, &wh);
    if (ww != box.cssW || wh != box.cssH) {
        SDL_SetWindowSize(g.window, box.cssW, box.cssH);
        FitPageCanvas(kCanvasW, kCanvasH);  // SDL has just sized the canvas its own way
    }
    int dw = 0, dh = 0;
    g.renderer->QueryOutputSize(dw, dh);
    g.renderer->SetOutputSize(dw, dh);
    g.events.SetGeometry(g.renderer->letterbox(), static_cast<float>(dw) / box.cssW,
                         static_cast<float>(dh) / box.cssH);
}

void Start() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ShowPageError(std::string("The game cannot start its drawing: ") + SDL_GetError());
        return;
    }
    // Escape is the back key; the page keeps the browser's own keys (reload, tabs) working.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto g = std::make_unique<WebGame>();
    g->window = SDL_CreateWindow("Velmora", 0, 0, 270, 480, SDL_WINDOW_ALLOW_HIGHDPI);
    // With vsync the frames come on the browser's animation frames; without it SDL switches Emscripten's
    // loop to timeouts, four times the display's rate.
    if (g->window)
        g->sdlRenderer =
            SDL_CreateRenderer(g->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!g->sdlRenderer) g->sdlRenderer = SDL_CreateRenderer(g->window, -1, SDL_RENDERER_SOFTWARE);
    // Whatever the renderer asked for, one frame per animation frame.
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    if (!g->sdlRenderer) {
        ShowPageError(std::string("The game cannot draw in this browser: ") + SDL_GetError());
        return;
    }
    const std::filesystem::path content = VELMORA_DEFAULT_CONTENT_DIR;
    SdlRenderer::Options ro;
    ro.canvasW = kCanvasW;
    ro.canvasH = kCanvasH;
    ro.contentDir = content;
    // A page's memory is the tab's: art is kept for the scenes at hand, not the whole game.
    ro.sprites.budgetBytes = size_t{192} << 20;
    ro.sprites.prefetchBytes = size_t{64} << 20;
    ro.sprites.decodeBytes = size_t{48} << 20;
    ro.sprites.workers = 2;
    g->renderer = std::make_unique<WebRenderer>(g->sdlRenderer, ro);

    std::string audioError;
    g->audio = CreateSdlAudio(content, &audioError);
    if (!g->audio) {
        std::cerr << "velmora: playing without sound (" << audioError << ")\n";
        g->audio = std::make_unique<NullAudioDevice>();
    }

    AppOptions options;
    options.dataDir = kDataDir;
    options.contentDir = content;
    // The first launch speaks the browser's language (navigator.languages), later ones the player's choice.
    options.systemLanguage = Translations::FromPreferred(BrowserLanguages());
    g->app = std::make_unique<App>(options, g->renderer.get(), g->audio.get());
    App& app = *g->app;
    // The page is online while the browser says so; the computer's own interfaces are not a page's to read.
    app.outside().device.FollowNetwork([] { return BrowserOnline(); });
    // Every write to the data folder (the store, the closet, anything else) reaches the browser's storage
    // right after it, so a reload keeps it; the page watches the folder's files (WatchDataFolder).
    WatchDataFolder(&app.log());
    // Addresses open in a new tab that cannot reach back into this one (the device checked them first).
    app.outside().device.SetBrowser([](const std::string& url, std::string*) {
        OpenInNewTab(url);
        return true;
    });
    // A shared picture goes to the browser's share sheet where it has one, else it is downloaded; only
    // pictures the game saved in this run.
    app.outside().android.SetPictureOpener(
        [](const std::string& url) { OfferPicture(url, true); },
        [&app](const std::string& path) { return app.files().WrittenThisRun(path); });
    // A picture the game puts into the gallery folder (the camera's shot, the dialog's Save) goes to the
    // player as a download the moment it is written there: a page's gallery is the browser's downloads.
    // The gallery refresh that follows some saves has nothing left to do.
    WatchGalleryFolder(app.outside().device.GalleryFolder());
    // A page never ends itself: where the desktop quits (the back key in Main), Main plays on. The
    // browser's own Back still leaves the page as it would any other.
    app.engine().RefuseQuitRequests(
        [&app] { app.log().Write("Quit refused: a page stays open until the player leaves it"); });
    // The live region beside the canvas reads the focus, the scenes and the messages; the page's lang
    // follows the game's.
    InstallAnnouncer(app.engine(), {.say = [](const std::string& text) { AnnounceOnPage(text); },
                                    .language = [](const std::string& tag) { SetPageLanguage(tag); }});
    FitCanvas(*g);
    app.Boot();
    g->last = emscripten_get_now();
    game = g.release();
}

void StepFrame() {
    if (!game) {
        if (DataFolderReady()) {
            // What the game cannot start with (broken content) is said on the page, not thrown at it.
            try {
                Start();
            } catch (const std::exception& e) {
                ShowPageError(std::string("Velmora cannot start: ") + e.what());
            }
            if (!game) emscripten_cancel_main_loop();
        }
        return;
    }
    WebGame& g = *game;
    FitCanvas(g);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A lost WebGL context takes every texture with it: the next frame is drawn whole.
        if (e.type == SDL_RENDER_TARGETS_RESET) g.renderer->TargetsReset();
        if (e.type == SDL_RENDER_DEVICE_RESET) g.renderer->DeviceReset();
        switch (g.events.Handle(e)) {
            case SdlEventTranslator::Lifecycle::Pause:
                g.app->engine().Pause(true);
                break;
            case SdlEventTranslator::Lifecycle::Resume:
                g.app->engine().Pause(false);
                break;
            case SdlEventTranslator::Lifecycle::Close:
            case SdlEventTranslator::Lifecycle::None:
                break;
        }
    }
    const double now = emscripten_get_now();
    const double intervalMs = now - g.last;
    // A long stall (a background tab) counts as a quarter of a second of play, as on the desktop.
    const float dt = static_cast<float>(std::min(intervalMs / 1000.0, 0.25));
    g.last = now;
    if (g.events.paused()) {
        g.events.TakeFrameEvents();
        g.events.TakeBack();
        g.events.TakeKeys();
        return;
    }
    std::vector<PointerEvent> pointer = g.events.TakeFrameEvents();
    const bool back = g.events.TakeBack() || TakeBrowserBack();
    // The content of later scenes arrives while the game runs. A scene whose pictures are not in yet is
    // held before its first frame (its pictures are read when it is first drawn, and a picture that
    // cannot be read is not read again): the last frame before it, the closed loading curtain, stays on
    // the screen. What the player does meanwhile is dropped.
    const std::vector<Key> keys = g.events.TakeKeys();
    g.renderer->CatchUp();
    const std::string& needed = g.app->engine().CurrentSceneName();
    if (!SceneContentReady(needed)) {
        if (g.heldSince == 0) g.heldSince = now;
        return;
    }
    if (g.heldSince != 0) {
        ReportHeld(needed, now - g.heldSince);
        g.heldSince = 0;
    }
    for (Key key : keys) g.app->engine().input().PressKey(key);
    g.app->Step(dt, pointer, back);
    g.renderer->Present();
    const double stepMs = emscripten_get_now() - now;
    const std::string& scene = g.app->engine().CurrentSceneName();
    if (scene != g.lastScene) {
        g.lastScene = scene;
        ReportScene(scene);
    }
    ReportFrame(intervalMs, stepMs);
}

// The browser's frame callback. What a frame throws past the engine's own failure boundary is reported on
// the console (as an error, with its text) rather than thrown into the browser as a bare number.
void Frame() {
    try {
        StepFrame();
    } catch (const std::exception& e) {
        ReportFrameFailure(e.what());
    } catch (...) {
        ReportFrameFailure("an exception that is not a std::exception");
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_page_hidden() {
    if (!game) return;
    try {
        game->app->engine().Pause(true);
    } catch (const std::exception& e) {
        ReportFrameFailure(std::string("going to the background: ") + e.what());
    }
}

// The page came back from the browser's back-forward cache: the same run goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_page_shown() {
    if (!game) return;
    try {
        game->app->engine().Pause(false);
    } catch (const std::exception& e) {
        ReportFrameFailure(std::string("coming back: ") + e.what());
    }
}

// For the page's tests and measurements: where an object is, in canvas pixels, and whether it is shown
// ("" when there is none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_web_object_centre(const char* path) {
    static std::string answer;
    answer.clear();
    if (!game || !path) return answer.c_str();
    try {
        GameObject* o = game->app->engine().FindAny(path);
        if (!o) return answer.c_str();
        RectF r = o->rect().ComputeWorld().rect;
        answer = "[" + std::to_string(r.x + r.w * 0.5f) + "," + std::to_string(r.y + r.h * 0.5f) + "," +
                 std::to_string(kCanvasW) + "," + std::to_string(kCanvasH) + "," +
                 (o->activeInHierarchy() ? "1" : "0") + "]";
    } catch (const std::exception& e) {
        ReportFrameFailure(std::string("velmora_web_object_centre(") + path + "): " + e.what());
        answer.clear();
    }
    return answer.c_str();
}

}  // namespace velmora

int main() {
    velmora::MountDataFolder(velmora::kDataDir);
    velmora::WatchBrowserBack();
    // 0 frames a second: one frame per animation frame, paced by the browser.
    emscripten_set_main_loop(velmora::Frame, 0, false);
    return 0;
}
