// A backdrop stretched over the canvas (540 x 960 onto 1080 x 1920, and a picture shrunk to a third):
// the game's own bilinear scaler against SDL's, which the renderer used to stretch it with.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "backends/sdl/linear_scale.h"

namespace velmora {
namespace {

// Source and destination pixels for one run, filled before timing starts so that allocation and
// first writes to `dst` stay out of the measurement. Rows are packed without padding, so a row of
// 540 pixels takes 2160 bytes.
struct Pictures {
    int sw, sh, dw, dh;
    std::vector<uint32_t> src, dst;
    Pictures(int sw, int sh, int dw, int dh)
        : sw(sw),
          sh(sh),
          dw(dw),
          dh(dh),
          src(static_cast<size_t>(sw) * sh),
          dst(static_cast<size_t>(dw) * dh) {
        std::mt19937 random(7);
        // The fixed seed gives both scalers identical noise for a given size; the OR forces alpha
        // to 255, so every source pixel is opaque.
        for (uint32_t& p : src) p = random() | 0xFF000000u;
    }
};

void BM_ScaleArgbLinear(benchmark::State& state) {
    Pictures p(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1080, 1920);
    LinearScale job{p.src.data(), p.sw, p.sh, p.sw * 4, p.dst.data(), p.dw * 4, 0, 0,
                    p.dw,         p.dh, 0,    0,        p.dw,         p.dh};
    for (auto _ : state) {
        ScaleArgbLinear(job);
        benchmark::DoNotOptimize(p.dst.data());
    }
}

void BM_SdlSoftStretchLinear(benchmark::State& state) {
    Pictures p(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1080, 1920);
    // The surfaces borrow the vectors' memory rather than copying it, so `p` must outlive them,
    // and freeing them leaves the pixels alone.
    SDL_Surface* a =
        SDL_CreateRGBSurfaceWithFormatFrom(p.src.data(), p.sw, p.sh, 32, p.sw * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b =
        SDL_CreateRGBSurfaceWithFormatFrom(p.dst.data(), p.dw, p.dh, 32, p.dw * 4, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        // Null rectangles select each whole surface.
        SDL_SoftStretchLinear(a, nullptr, b, nullptr);
        benchmark::DoNotOptimize(p.dst.data());
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

}  // namespace

// Arguments are source width, then height. Keep both registrations on the same pairs, or their
// timings no longer compare.
BENCHMARK(BM_ScaleArgbLinear)->Args({540, 960})->Args({3240, 5760})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftStretchLinear)->Args({540, 960})->Args({3240, 5760})->Unit(benchmark::kMillisecond);

}  // namespace velmora
