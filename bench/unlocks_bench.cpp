// What a long stored list of unlocked items costs: the wardrobe's load with every padlock reading it, and
// the parse alone. The list is what a damaged or edited data folder may hold: tens of thousands of entries,
// up to the store's own size cap. Build in Release to compare with the budgets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/app.h"
#include "backends/sdl/sdl_renderer.h"
#include "dressup/owned_items.h"
#include "headless_game.h"
#include "platform/os/audio_device.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// `entries` entries of the shoes' kind, numbered up to 9999 (most past the list's end), repeats among them.
std::string LongList(int entries) {
    std::string text;
    for (int i = 0; i < entries; ++i) text += (i ? ",shoes:" : "shoes:") + std::to_string(i % 10'000);
    return text;
}

// Budget: the parse is linear, well under 10 ms for 85,000 entries.
void BM_ParseUnlockList(benchmark::State& state) {
    const std::string text = LongList(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OwnedItems::ParseList(text).items.size());
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseUnlockList)->Arg(20'000)->Arg(85'000)->Unit(benchmark::kMillisecond);

// Budget: "DressUp" with an 85,000-entry list (935 KB, under the store's 1 MiB cap) loads within the scene
// load budget, 100 ms of main-thread time to its first frame drawn: the list is parsed once, not once a
// padlock.
void BM_DressUpLoadWithALongUnlockList(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("velmora-bench-unlocks-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    {
        const nlohmann::json prefs = {
            {OwnedItems::kKey, {{"string", LongList(static_cast<int>(state.range(0)))}}}};
        std::ofstream(dir / "prefs.json") << prefs.dump();
    }
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::HeadlessGame game(bench::HeadlessOptions("DressUp", dir));
        if (!game.app) {
            state.SkipWithError(game.error.c_str());
            break;
        }
        std::unique_ptr<App>& app = game.app;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        app->Boot();
        app->Step(1.f / 60.f);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["loadMs"] = ms / static_cast<double>(state.iterations());
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_DressUpLoadWithALongUnlockList)
    ->Arg(0)
    ->Arg(85'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace velmora
