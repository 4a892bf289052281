// What a made colour costs: recolouring one item's pixels (done once per sprite and colour, as the sprite
// is decoded), and the wardrobe's frame in which the player picks a colour, from the tap to the frame drawn
// with the new colour. Build in Release to compare with the budgets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "app/app.h"
#include "backends/sdl/sdl_renderer.h"
#include "core/global_variables.h"
#include "dressup/dress_up_logic.h"
#include "dressup/item_colours.h"
#include "headless_game.h"
#include "platform/content/recolour.h"
#include "platform/content/sprite_pack.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/audio_device.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The largest item there is, a dress, in its own pixels from the shipped pack.
std::vector<uint32_t> DressPixels() {
    const fs::path atlas = fs::path(VELMORA_DEFAULT_CONTENT_DIR) / "art" / "atlas";
    for (const auto& e : fs::directory_iterator(atlas)) {
        if (e.path().extension() != ".vpk") continue;
        SpritePack pack;
        std::string why;
        if (!pack.Open(e.path(), &why)) continue;
        if (const PackedSprite* s = pack.Find("items/dress_03")) {
            std::vector<uint32_t> px(static_cast<size_t>(s->w) * s->h);
            if (pack.Read(*s, reinterpret_cast<uint8_t*>(px.data()), &why)) return px;
        }
    }
    return {};
}

// Budget: a few milliseconds a sprite, on a decode worker; well within the frame the colour is picked in.
void BM_RecolourADress(benchmark::State& state) {
    const std::vector<uint32_t> own = DressPixels();
    if (own.empty()) {
        state.SkipWithError("no items/dress_03 in the atlas");
        return;
    }
    std::vector<uint32_t> px;
    for (auto _ : state) {
        state.PauseTiming();
        px = own;
        state.ResumeTiming();
        RecolourArgb(px.data(), px.size(), 0xf49ac1);
        benchmark::DoNotOptimize(px.data());
    }
    state.counters["pixels"] = static_cast<double>(own.size());
}
BENCHMARK(BM_RecolourADress)->Unit(benchmark::kMillisecond);

// Budget: the frame in which a colour is picked is drawn within one frame (16.7 ms), the new colour made
// on the way; each iteration picks a colour that has not been made yet.
void BM_PickAColourFrame(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("velmora-bench-colours-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    AppOptions o = bench::HeadlessOptions("DressUp", dir);
    o.drawEveryFrame = true;
    bench::HeadlessGame game(o);
    if (!game.app) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    std::unique_ptr<App>& app = game.app;
    app->Boot();
    for (int i = 0; i < 30; ++i) app->Step(1.f / 60.f);
    Engine& engine = app->engine();
    engine.FindAny("Canvas/Wardrobe")->Get<DressUpLogic>()->ShowDresses();
    GlobalVariables::DressActive = true;
    ItemColours& row = *engine.FindAny("Canvas/Wardrobe/Colours")->Get<ItemColours>();
    double worst = 0;
    int dress = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A dress and a colour not drawn before: every made colour here is a new one.
        GlobalVariables::currentDress = dress++ % 10;
        ItemColours::Set(1, 0);
        app->Step(1.f / 60.f);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        row.SetColour(1);
        app->Step(1.f / 60.f);
        worst = std::max(
            worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worstMs"] = worst;
    app.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_PickAColourFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace velmora
