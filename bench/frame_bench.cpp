// Frame, scene-load and start-up costs of the game drawn through the off-screen renderer (SDL's software
// renderer on a 1080 x 1920 surface), as the headless driver runs it. Build in Release to compare with
// the budgets.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "ads/json_manager.h"
#include "app/app.h"
#include "backends/sdl/blend_fill.h"
#include "backends/sdl/frame_resample.h"
#include "backends/sdl/sdl_renderer.h"
#include "headless_game.h"
#include "platform/content/assets.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/audio_device.h"
#include "platform/os/renderer.h"
#include "platform/ui/image.h"
#include "shell/menu_manager.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path& DataDir() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

AppOptions GameOptions(const std::string& scene) {
    AppOptions o = bench::HeadlessOptions(scene, DataDir());
    o.drawEveryFrame = true;  // the figures are of frames updated and drawn
    o.seed = 7;
    o.seedGiven = true;
    return o;
}

struct Game : bench::HeadlessGame {
    explicit Game(const std::string& scene, bool redrawAll = false) : HeadlessGame(GameOptions(scene)) {
        if (!renderer) throw std::runtime_error(error);
        renderer->SetRedrawAll(redrawAll);
    }
};

// One frame stepped, in milliseconds of wall time.
double TimedStep(App& app) {
    auto t0 = std::chrono::steady_clock::now();
    app.Step(1.f / 60.f);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The longest of `frames` frames stepped.
double LongestOf(App& app, int frames) {
    double longest = 0;
    for (int i = 0; i < frames; ++i) longest = std::max(longest, TimedStep(app));
    return longest;
}

// Calls an operation of the `cls` component on the object at `path`, as the content's buttons do.
void CallOn(Engine& e, const std::string& path, const char* cls, const char* op, Value arg = Value()) {
    GameObject* o = e.FindAny(path);
    Component* c = o ? e.registry().FindOn(*o, cls) : nullptr;
    if (!c) throw std::runtime_error(std::string("no ") + cls + " at " + path);
    CallOperation(e.registry(), *c, op, arg);
}

// Budget: the steady frame (update and draw) of the busiest scene under 5 ms, median. "/whole" draws every
// frame whole, as a renderer without a kept canvas does; the plain figure redraws only what changed.
void BM_Frame(benchmark::State& state, const std::string& scene, bool redrawAll) {
    Game g(scene, redrawAll);
    g.app->Boot();
    // Past the opening curtain and animations, with every page decoded.
    for (int i = 0; i < 240; ++i) g.app->Step(1.f / 60.f);
    if (g.app->engine().CurrentSceneName() != scene) {
        state.SkipWithError(("the scene moved on to " + g.app->engine().CurrentSceneName()).c_str());
        return;
    }
    const uint64_t changedBefore = g.renderer->changedFrames();
    double damagedPixels = 0;
    for (auto _ : state) {
        g.app->Step(1.f / 60.f);
        for (const auto& r : g.renderer->lastDamage())
            damagedPixels += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["changedShare"] =
        static_cast<double>(g.renderer->changedFrames() - changedBefore) / frames;
    state.counters["redrawnShare"] = damagedPixels / frames / (1080.0 * 1920.0);
    state.counters["draws"] = g.renderer->DrawCallsLastFrame();
    state.counters["spriteMB"] = static_cast<double>(g.renderer->sprites().residentBytes()) / (1 << 20);
}

// Budget: a message whose title is shrunk to fit its ribbon costs its frame no more than one that fits
// (the size that fits is measured once and remembered).
void BM_FrameWithAMessage(benchmark::State& state, const std::string& title) {
    Game g("BoySelection");
    g.app->Boot();
    for (int i = 0; i < 240; ++i) g.app->Step(1.f / 60.f);
    MenuManager* menus = g.app->engine().Find("Canvas")->Get<MenuManager>();
    menus->ShowPopUpDialogTitleText(title);
    menus->ShowPopUpDialogCustomMessageText("Galery folder could not be found.");
    for (int i = 0; i < 60; ++i) g.app->Step(1.f / 60.f);
    for (auto _ : state) g.app->Step(1.f / 60.f);
}

// Budget: the logic of a frame (input, hooks, sequences, animators; nothing drawn) of the busiest scene
// under 25 us.
void BM_LogicFrame(benchmark::State& state, const std::string& scene) {
    NullRenderer none;
    NullAudioDevice audio;
    AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = DataDir();
    o.seed = 7;
    o.seedGiven = true;
    o.offline = true;
    App app(o, &none, &audio);
    app.Boot();
    for (int i = 0; i < 240; ++i) app.Step(1.f / 60.f);
    for (auto _ : state) app.Step(1.f / 60.f);
}

// Budget: loading any scene under 100 ms of main-thread time, from nothing decoded to its first frame drawn,
// and that first frame ("firstFrameMs", wall time, waiting for its pages included) at most 33 ms: two
// frames of a 60 Hz screen. "overBudget" counts the loads whose first frame took longer.
void BM_SceneLoad(benchmark::State& state, const std::string& scene) {
    double build = 0, first = 0, waited = 0, over = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(scene);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        g->app->Boot();
        auto t1 = std::chrono::steady_clock::now();
        g->app->Step(1.f / 60.f);
        auto t2 = std::chrono::steady_clock::now();
        build += std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double firstMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        first += firstMs;
        over += firstMs > 33 ? 1 : 0;
        waited += g->renderer->sprites().waitedMs();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    // Building the scene, and its first frame (which waits for the pages it draws).
    state.counters["buildMs"] = build / state.iterations();
    state.counters["firstFrameMs"] = first / state.iterations();
    state.counters["pageWaitMs"] = waited / state.iterations();
    state.counters["overBudget"] = over;
}

// Budget: start-up to the first drawn frame under 40 ms (here without the process's own start). The whole
// process, drawn, against Godot 3's at most 0.15: tools/perf/compare.sh times both to the same events.
void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto g = std::make_unique<Game>("");
        g->app->Boot();
        g->app->Step(1.f / 60.f);
        benchmark::DoNotOptimize(g->renderer->DrawCallsLastFrame());
        // Tearing down is not part of starting.
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}

// Budget: no frame over 20 ms while a shot is taken and saved. Each iteration is one shot of the camera of
// "BoySelection", timed frame by frame from its start until the picture is written and the message says
// so (the frame is read after 0.2 s; the picture is encoded and written off the main thread); then the
// message and the dialog are closed, untimed.
void BM_FramesWhileAShotIsSaved(benchmark::State& state) {
    Game g("BoySelection");
    g.app->Boot();
    for (int i = 0; i < 120; ++i) g.app->Step(1.f / 60.f);
    Engine& e = g.app->engine();
    auto call = [&e](const char* path, const char* cls, const char* op) { CallOn(e, path, cls, op); };
    GameObject* message = e.FindAny("Canvas/PopUps/PopUpMessage");
    double longest = 0, total = 0, messageFrame = 0;
    long frames = 0;
    for (auto _ : state) {
        call("Canvas/Camera", "TakeScreenShotAndSave", "TakeShot");
        // Until the message says the picture is written, which the frames wait for in wall time (the
        // picture is encoded and written off the main thread): at most 5 s.
        const auto start = std::chrono::steady_clock::now();
        while (!message->activeSelf() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            const double ms = TimedStep(*g.app);
            // The frame that first draws the message is the message pop-up's cost, counted apart.
            if (message->activeSelf()) {
                messageFrame = std::max(messageFrame, ms);
                continue;
            }
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
        if (!message->activeSelf()) {
            state.SkipWithError("the shot was not saved within 5 s");
            return;
        }
        state.PauseTiming();
        for (int i = 0; i < 30; ++i) g.app->Step(1.f / 60.f);  // the buttons come back, the dialog opens
        call("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk", "Button", "Click");
        call("Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonClose", "Button", "Click");
        for (int i = 0; i < 90; ++i) g.app->Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["longestFrameMs"] = longest;
    state.counters["meanFrameMs"] = frames ? total / frames : 0;
    state.counters["frames"] = static_cast<double>(frames) / state.iterations();
    state.counters["messageFrameMs"] = messageFrame;
}

// A window's frame brought back to the canvas's size (a 1280 x 1024 display's window), inside the frame
// the camera reads: part of the 20 ms above when the game runs in a window.
void BM_WindowCaptureResize(benchmark::State& state) {
    std::vector<uint8_t> src(518 * 921 * 3, 90), dst(1080 * 1920 * 3);
    for (auto _ : state) {
        ResampleRgb(src.data(), 518, 921, dst.data(), 1080, 1920);
        benchmark::DoNotOptimize(dst.data());
    }
}

// A scene's steady frame with one of its pop-ups open over it (the shop, its shade over the whole
// screen): the shade must cost no more than a fill, and nothing drawn is made again frame after frame.
void BM_FrameWithAPopUp(benchmark::State& state, const std::string& scene, const std::string& popUp) {
    Game g(scene, true);  // drawn whole: the cost of drawing the pop-up, not of what changed beside it
    g.app->Boot();
    for (int i = 0; i < 120; ++i) g.app->Step(1.f / 60.f);
    GameObject* canvas = g.app->engine().FindAny("Canvas");
    GameObject* panel = g.app->engine().FindAny("Canvas/" + popUp);
    MenuManager* menus = canvas ? canvas->Get<MenuManager>() : nullptr;
    if (!menus || !panel) {
        state.SkipWithError(("no " + popUp + " in " + scene).c_str());
        return;
    }
    menus->ShowPopUpMenu(panel);
    for (int i = 0; i < 120; ++i) g.app->Step(1.f / 60.f);
    for (auto _ : state) g.app->Step(1.f / 60.f);
    state.counters["draws"] = g.renderer->DrawCallsLastFrame();
}

// Budget: no frame over 20 ms while a pop-up opens (its shade fading in over the whole screen, its panel
// growing), drawn as a window draws it: the camera's message in BoySelection, the promotion pop-up over
// Main (with a picture of the largest size it is given); the shop in DressUp at most 16.7 ms, a 60 Hz
// screen's frame. The figure is the heaviest
// of the opening's 90 frames; "mean" is their average.
void BM_PopUpOpening(benchmark::State& state, const std::string& which) {
    const std::string scene = which == "message" ? "BoySelection" : which == "promotion" ? "Main" : "DressUp";
    // The promotion pop-up belongs to the game's first scene and stays over the next ones.
    Game g(which == "promotion" ? "Intro" : scene);
    g.app->Boot();
    Engine& e = g.app->engine();
    for (int i = 0; i < 60 * 20 && e.CurrentSceneName() != scene; ++i) g.app->Step(1.f / 60.f);
    for (int i = 0; i < 240; ++i) g.app->Step(1.f / 60.f);
    MenuManager* menus = e.FindAny("Canvas") ? e.FindAny("Canvas")->Get<MenuManager>() : nullptr;
    JsonManager* promotion = JsonManager::Instance.get();
    if (!menus || (which == "promotion" && (!promotion || !promotion->SendTraffic))) {
        state.SkipWithError(("nothing to open in " + scene).c_str());
        return;
    }
    auto picture = std::make_shared<Texture>(640, 360);
    for (size_t i = 0; i < picture->Pixels().size(); ++i) picture->Pixels()[i] = static_cast<uint8_t>(i * 7);
    picture->MarkChanged();
    double heaviest = 0, sum = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (which == "message") {
            menus->ShowPopUpDialogTitleText("PICTURE SAVED");
            menus->ShowPopUpDialogCustomMessageText("Your picture is in the gallery.");
        } else if (which == "promotion") {
            if (promotion->SendTrafficImage) promotion->SendTrafficImage->texture = picture;
            promotion->SendTraffic->SetActive(true);
            MenuManager::PopUpOverScenesShown(e, *promotion->SendTraffic);
        } else {
            menus->ShowPopUpMenu(e.FindAny(std::string("Canvas/") + MenuManager::kShop));
        }
        double longest = 0;
        for (int i = 0; i < 90; ++i) {
            const double ms = TimedStep(*g.app);
            longest = std::max(longest, ms);
            sum += ms;
            ++frames;
        }
        heaviest = std::max(heaviest, longest);
        state.SetIterationTime(longest / 1000);
        // Closed and settled again for the next opening.
        if (which == "promotion")
            promotion->ClosePopUp();
        else
            menus->ClosePopUpMenu(
                e.FindAny(std::string("Canvas/") +
                          (which == "message" ? MenuManager::kMessagePopUp : MenuManager::kShop)));
        for (int i = 0; i < 120; ++i) g.app->Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["heaviest"] = heaviest;
    state.counters["mean"] = sum / std::max(frames, 1);
}

// Budget: no frame over 16.7 ms (a 60 Hz screen's frame) while the unlock pop-up opens over DressUp's
// wardrobe for a locked pair of shoes, nor while it closes. Each iteration opens it (90 frames timed) and
// closes it (90 frames timed); the figure is the heaviest frame of the two, "open" and "close" apart.
void BM_UnlockPopUpOpenClose(benchmark::State& state) {
    Game g("DressUp");
    g.app->Boot();
    Engine& e = g.app->engine();
    for (int i = 0; i < 120; ++i) g.app->Step(1.f / 60.f);
    auto call = [&e](const std::string& path, const char* cls, const char* op) { CallOn(e, path, cls, op); };
    auto timed = [&g](int frames) { return LongestOf(*g.app, frames); };
    call("Canvas/Wardrobe/Tabs/TabShoes", "Button", "Click");
    for (int i = 0; i < 60; ++i) g.app->Step(1.f / 60.f);
    const std::string shoe = "Canvas/Wardrobe/Panels/CategoryShoes/Scroll/Items/Column08/Item16";
    GameObject* popUp = e.FindAny(std::string("Canvas/") + MenuManager::kUnlockPopUp);
    double open = 0, close = 0;
    for (auto _ : state) {
        call(shoe, "Button", "Click");
        if (!popUp || !popUp->activeSelf()) {
            state.SkipWithError("the shoes did not open the unlock pop-up");
            return;
        }
        const double o = timed(90);
        call(std::string("Canvas/") + MenuManager::kUnlockPopUp, "UnlockPopUp", "Close");
        const double c = timed(90);
        open = std::max(open, o);
        close = std::max(close, c);
        state.SetIterationTime(std::max(o, c) / 1000);
    }
    state.counters["open"] = open;
    state.counters["close"] = close;
}

// The shade itself: a colour blended over the whole canvas.
void BM_BlendFillCanvas(benchmark::State& state) {
    std::vector<uint32_t> px(1080 * 1920, 0xFF336699u);
    for (auto _ : state) {
        BlendFillArgb(px.data(), 1080 * 4, 1080, 1920, 31, 10, 41, 158);
        benchmark::DoNotOptimize(px.data());
    }
}

// Budget: no frame over 20 ms while a look goes into the closet (the frame read, its picture made,
// encoded and written with looks.json); the frame the closet opens with twelve pictures to read and the
// frames after it at most 16.7 ms, a 60 Hz screen's frame.
void BM_ClosetSaveAndOpen(benchmark::State& state) {
    fs::remove_all(DataDir() / "looks");
    fs::remove(DataDir() / "looks.json");
    double longestSave = 0, longestOpen = 0, longestAfterOpen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game g("DressUp");
        g.app->Boot();
        for (int i = 0; i < 120; ++i) g.app->Step(1.f / 60.f);
        Engine& e = g.app->engine();
        auto call = [&e](const char* op, Value arg = Value()) {
            CallOn(e, "Canvas/LookTools", "LookCloset", op, arg);
        };
        auto timed = [&g](int frames) { return LongestOf(*g.app, frames); };
        state.ResumeTiming();
        // Twelve looks in all: the closet fills up over the first iterations, then each iteration lets the
        // oldest go first (untimed) to save one more.
        int saves = 0;
        for (GameObject* note = e.FindAny("Canvas/PopUps/PopUpCloset/AnimationHolder/Body/Looks/Look11");
             saves < 12 && !(note && note->activeSelf()); ++saves) {
            call("SaveLook");
            longestSave = std::max(longestSave, timed(3));
        }
        state.PauseTiming();
        g.app->Step(1.f / 60.f);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        call("OpenCloset");
        g.app->Step(1.f / 60.f);
        longestOpen = std::max(
            longestOpen,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        // The frames after it, while the pictures come in and are first drawn.
        longestAfterOpen = std::max(longestAfterOpen, timed(30));
        state.PauseTiming();
        call("DeleteLook", Value(0));
        state.ResumeTiming();
    }
    state.counters["longestSaveFrameMs"] = longestSave;
    state.counters["openClosetFrameMs"] = longestOpen;
    state.counters["afterOpenFrameMs"] = longestAfterOpen;
}

// Budget: with many pictures moving, redrawing what changed costs no more than drawing the frame whole
// (10 % allowed for telling the two apart): N hearts of 64 x 64 drift over the backdrop, spread over the
// whole canvas or kept to a corner a fifth of its width. "/whole" draws every frame whole; the counter
// "redrawnShare" is how much of the canvas the plain figure redrew.
void BM_MovingSprites(benchmark::State& state, int count, bool corner, bool redrawAll) {
    std::string error;
    auto r = MakeOffscreenRenderer(1080, 1920, VELMORA_DEFAULT_CONTENT_DIR, &error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    r->SetRedrawAll(redrawAll);
    AssetCatalog assets;
    assets.LoadFrom(VELMORA_DEFAULT_CONTENT_DIR);
    const SpriteAsset* backdrop = assets.FindSprite("bg/main");
    const SpriteAsset* heart = assets.FindSprite("ui/particle_heart_1");
    if (!backdrop || !heart) {
        state.SkipWithError("no backdrop or heart sprite");
        return;
    }
    const float spanX = corner ? 216.f : 1080.f - 64.f, spanY = corner ? 384.f : 1920.f - 64.f;
    long frame = 0;
    auto draw = [&] {
        r->BeginFrame({0, 0, 0, 1});
        r->DrawSprite(*backdrop, {0, 0, 1080, 1920}, {1, 1, 1, 1});
        for (int i = 0; i < count; ++i) {
            // Each on a path of its own, a pixel or more a frame.
            float t = static_cast<float>(frame + i * 37);
            float x = std::fmod(t * (1.f + static_cast<float>(i % 7)) + static_cast<float>(i) * 53.f, spanX);
            float y = std::fmod(t * (1.f + static_cast<float>(i % 5)) + static_cast<float>(i) * 91.f, spanY);
            r->DrawSprite(*heart, {x, y, 64, 64}, {1, 1, 1, 1});
        }
        r->EndFrame();
        ++frame;
    };
    for (int i = 0; i < 10; ++i) draw();  // every page read, every copy made
    double damagedPixels = 0;
    for (auto _ : state) {
        draw();
        for (const auto& a : r->lastDamage())
            damagedPixels += static_cast<double>(a.x1 - a.x0) * (a.y1 - a.y0);
    }
    state.counters["redrawnShare"] =
        damagedPixels / static_cast<double>(state.iterations()) / (1080.0 * 1920.0);
}

// The yardstick for BM_MovingSprites/N/spread/whole: SDL2's software renderer on a surface of the same
// size drawing the same pictures with nothing of ours between, the backdrop already at the canvas's size
// (as a program of its own would load it) and each heart copied and blended where it lands. Budget: the
// game's whole frame at 120 hearts at most 1.15x this one.
void BM_RawSdlMovingSprites(benchmark::State& state, int count) {
    std::string error;
    auto r = MakeOffscreenRenderer(1080, 1920, VELMORA_DEFAULT_CONTENT_DIR, &error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    AssetCatalog assets;
    assets.LoadFrom(VELMORA_DEFAULT_CONTENT_DIR);
    const SpriteAsset* backdrop = assets.FindSprite("bg/main");
    const SpriteAsset* heart = assets.FindSprite("ui/particle_heart_1");
    if (!backdrop || !heart) {
        state.SkipWithError("no backdrop or heart sprite");
        return;
    }
    // The same pixels: the backdrop as the game draws it over the canvas, the heart's own texture.
    r->BeginFrame({0, 0, 0, 1});
    r->DrawSprite(*backdrop, {0, 0, 1080, 1920}, {1, 1, 1, 1});
    r->EndFrame();
    SDL_Renderer* sdl = r->sdl();
    SDL_Texture* bg = SDL_CreateTextureFromSurface(sdl, r->surface());
    const SpriteCache::Ready* h = r->sprites().Get(*heart, r->frame());
    if (!bg || !h || !h->texture) {
        state.SkipWithError("cannot make the textures");
        return;
    }
    SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(h->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(sdl, nullptr);
    const float spanX = 1080.f - 64.f, spanY = 1920.f - 64.f;
    const float sx = 64.f / static_cast<float>(heart->w), sy = 64.f / static_cast<float>(heart->h);
    long frame = 0;
    for (auto _ : state) {
        SDL_RenderCopy(sdl, bg, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            float t = static_cast<float>(frame + i * 37);
            float x = std::fmod(t * (1.f + static_cast<float>(i % 7)) + static_cast<float>(i) * 53.f, spanX);
            float y = std::fmod(t * (1.f + static_cast<float>(i % 5)) + static_cast<float>(i) * 91.f, spanY);
            SDL_Rect at{static_cast<int>(std::lround(x + h->ox * sx)),
                        static_cast<int>(std::lround(y + h->oy * sy)),
                        static_cast<int>(std::lround(h->w * sx)), static_cast<int>(std::lround(h->h * sy))};
            SDL_RenderCopy(sdl, h->texture, nullptr, &at);
        }
        SDL_RenderFlush(sdl);
        ++frame;
    }
    SDL_DestroyTexture(bg);
}

// Budget: no frame of the contest's opening over 16.7 ms (a 60 Hz screen's frame), the one at 5 s included,
// where an animation event builds the leaderboard and its figures are first drawn (the judges show after 2 s
// and score for 3). Each iteration loads the scene afresh, nothing decoded, and times its frames from 4 s to
// 6 s; "at5s" is the heaviest frame of the second after the leaderboard was built, "pageWaitMs" what the
// drawing waited for pages over those two seconds, "spriteMB" the most sprite memory kept then.
void BM_ContestLeaderBoardFrame(benchmark::State& state) {
    double heaviest = 0, heaviestAt5 = 0, waited = 0, spriteMB = 0, over = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>("Contest");
        g->app->Boot();
        for (int i = 0; i < 4 * 60; ++i) g->app->Step(1.f / 60.f);
        const double waitedBefore = g->renderer->sprites().waitedMs();

        double longest = 0;
        for (int i = 4 * 60; i < 6 * 60; ++i) {
            const double ms = TimedStep(*g->app);
            longest = std::max(longest, ms);
            if (i >= 5 * 60 - 1) heaviestAt5 = std::max(heaviestAt5, ms);
            spriteMB =
                std::max(spriteMB, static_cast<double>(g->renderer->sprites().residentBytes()) / (1 << 20));
        }
        waited += g->renderer->sprites().waitedMs() - waitedBefore;
        heaviest = std::max(heaviest, longest);
        over += longest > 16.7 ? 1 : 0;
        state.SetIterationTime(longest / 1000);
        g.reset();
        state.ResumeTiming();
    }
    state.counters["heaviest"] = heaviest;
    state.counters["at5s"] = heaviestAt5;
    state.counters["pageWaitMs"] = waited / static_cast<double>(state.iterations());
    state.counters["spriteMB"] = spriteMB;  // the most sprite memory kept over those seconds
    state.counters["runsOverBudget"] = over;
}

const char* const kScenes[] = {"Bench", "Main", "GirlSelection", "DressUp", "BoySelection", "Contest"};

int Register() {
    for (const char* s : kScenes) {
        for (bool whole : {false, true})
            benchmark::RegisterBenchmark((std::string("BM_Frame/") + s + (whole ? "/whole" : "")).c_str(),
                                         BM_Frame, std::string(s), whole)
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("median", [](const std::vector<double>& v) {
                    std::vector<double> c = v;
                    std::nth_element(c.begin(), c.begin() + c.size() / 2, c.end());
                    return c[c.size() / 2];
                });
        benchmark::RegisterBenchmark((std::string("BM_LogicFrame/") + s).c_str(), BM_LogicFrame,
                                     std::string(s))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_SceneLoad/") + s).c_str(), BM_SceneLoad, std::string(s))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::RegisterBenchmark("BM_FrameWithAMessage/TitleFits", BM_FrameWithAMessage,
                                 std::string("Message"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FrameWithAMessage/TitleShrunk", BM_FrameWithAMessage,
                                 std::string("PICTURE NOT SAVED"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StartUp", BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("BM_FramesWhileAShotIsSaved", BM_FramesWhileAShotIsSaved)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    for (const char* s : {"Main", "DressUp", "BoySelection"})
        benchmark::RegisterBenchmark((std::string("BM_FrameWithAPopUp/") + s).c_str(), BM_FrameWithAPopUp,
                                     std::string(s), std::string("ShopMenu"))
            ->Unit(benchmark::kMillisecond);
    for (const char* w : {"message", "promotion", "shop"})
        benchmark::RegisterBenchmark((std::string("BM_PopUpOpening/") + w).c_str(), BM_PopUpOpening,
                                     std::string(w))
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    for (int n : {12, 120, 12000})
        for (bool corner : {false, true}) {
            if (corner && n > 120) continue;
            for (bool whole : {false, true})
                benchmark::RegisterBenchmark((std::string("BM_MovingSprites/") + std::to_string(n) +
                                              (corner ? "/corner" : "/spread") + (whole ? "/whole" : ""))
                                                 .c_str(),
                                             BM_MovingSprites, n, corner, whole)
                    ->Unit(benchmark::kMillisecond);
        }
    for (int n : {120, 12000})
        benchmark::RegisterBenchmark(("BM_RawSdlMovingSprites/" + std::to_string(n)).c_str(),
                                     BM_RawSdlMovingSprites, n)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ContestLeaderBoardFrame", BM_ContestLeaderBoardFrame)
        ->UseManualTime()
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_UnlockPopUpOpenClose", BM_UnlockPopUpOpenClose)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BlendFillCanvas", BM_BlendFillCanvas)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ClosetSaveAndOpen", BM_ClosetSaveAndOpen)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_WindowCaptureResize", BM_WindowCaptureResize)
        ->Unit(benchmark::kMillisecond);
    return 0;
}
const int kRegistered = Register();

}  // namespace
}  // namespace velmora
