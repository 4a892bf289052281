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
#include <string>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_events.h"
#include "backends/sdl/sdl_renderer.h"
#include "backends/sim/simulated_outside.h"
#include "backends/web/web_page.h"
#include "platform/audio_device.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/rect_transform.h"
#include "platform/translations.h"
#include "platform/ui/announcer.h"

namespace velmora {
namespace {

constexpr int kCanvasW = 1080, kCanvasH = 1920;
constexpr const char* kDataDir = "/data";

struct WebGame {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<App> app;
    SdlEventTranslator events;
    double last = 0;
    int cssW = 0, cssH = 0;
    bool ended = false;
    std::string lastScene;
};

WebGame* game = nullptr;

// The canvas fills the largest 9:16 box the window holds; the page letterboxes around it.
void FitCanvas(WebGame& g) {
    int w = 0, h = 0;
    PageSize(w, h);
    int boxH = std::max(160, std::min(h, w * kCanvasH / kCanvasW));
    int boxW = boxH * kCanvasW / kCanvasH;
    if (boxW == g.cssW && boxH == g.cssH) return;
    g.cssW = boxW;
    g.cssH = boxH;
    SDL_SetWindowSize(g.window, boxW, boxH);
    int dw = 0, dh = 0;
    g.renderer->QueryOutputSize(dw, dh);
    g.renderer->SetOutputSize(dw, dh);
    g.events.SetGeometry(g.renderer->letterbox(), static_cast<float>(dw) / boxW,
                         static_cast<float>(dh) / boxH);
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
    if (g->window) g->sdlRenderer = SDL_CreateRenderer(g->window, -1, SDL_RENDERER_ACCELERATED);
    if (!g->sdlRenderer) g->sdlRenderer = SDL_CreateRenderer(g->window, -1, SDL_RENDERER_SOFTWARE);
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
    g->renderer = std::make_unique<SdlRenderer>(g->sdlRenderer, nullptr, ro);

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
    // Every save of the store reaches the browser's storage, so a reload keeps it.
    app.prefs().SetAfterSave([&app] { SaveDataFolder(&app.log()); });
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
    // A picture the game puts into the gallery (the camera's shot, the dialog's Save) is offered as a
    // download: a page's gallery is the browser's downloads.
    app.outside().android.SetGalleryListener([&app](const std::string& path) {
        if (app.files().WrittenThisRun(path)) OfferPicture(path, false);
    });
    // The live region beside the canvas reads the focus, the scenes and the messages; the page's lang
    // follows the game's.
    InstallAnnouncer(app.engine(), {.say = [](const std::string& text) { AnnounceOnPage(text); },
                                    .language = [](const std::string& tag) { SetPageLanguage(tag); }});
    FitCanvas(*g);
    app.Boot();
    g->last = emscripten_get_now();
    game = g.release();
}

void Frame() {
    if (!game) {
        if (DataFolderReady()) {
            Start();
            if (!game) emscripten_cancel_main_loop();
        }
        return;
    }
    WebGame& g = *game;
    if (g.ended) return;
    FitCanvas(g);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
    for (Key key : g.events.TakeKeys()) g.app->engine().input().PressKey(key);
    g.app->Step(dt, pointer, back);
    g.renderer->Present();
    const double stepMs = emscripten_get_now() - now;
    const std::string& scene = g.app->engine().CurrentSceneName();
    if (scene != g.lastScene) {
        g.lastScene = scene;
        ReportScene(scene);
    }
    ReportFrame(intervalMs, stepMs);
    if (g.app->engine().quitRequested()) {
        // The game quits as on a phone: the quit hooks run, the store is saved (and kept), the page says so.
        g.app->Shutdown();
        g.ended = true;
        ShowPageEnded();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_page_hidden() {
    if (game && !game->ended) game->app->engine().Pause(true);
}

// For the page's tests and measurements: where an object is, in canvas pixels, and whether it is shown
// ("" when there is none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_web_object_centre(const char* path) {
    static std::string answer;
    answer.clear();
    if (!game || !path) return answer.c_str();
    GameObject* o = game->app->engine().FindAny(path);
    if (!o) return answer.c_str();
    RectF r = o->rect().ComputeWorld().rect;
    answer = "[" + std::to_string(r.x + r.w * 0.5f) + "," + std::to_string(r.y + r.h * 0.5f) + "," +
             std::to_string(kCanvasW) + "," + std::to_string(kCanvasH) + "," +
             (o->activeInHierarchy() ? "1" : "0") + "]";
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
