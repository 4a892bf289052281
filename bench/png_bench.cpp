// Budget: encoding a 1080x1920 RGB screenshot (the camera's picture) at the fast level stays under 50 ms in a
// release build; decoding it back (a saved picture read into a texture) under 40 ms.
// The shot encodes on the main thread between two waits, so this is one long frame the player sees.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/codecs/png_codec.h"

namespace {

// A picture shaped like a game screen: flat panels, soft gradients and some fine detail.
std::vector<uint8_t> ScreenLikePicture(int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
            const bool panel = (y / 240) % 2 == 0 && x > 80 && x < w - 80;
            const int wave = static_cast<int>(40 * std::sin(x * 0.05) * std::cos(y * 0.03));
            p[0] = static_cast<uint8_t>(panel ? 250 : 120 + y * 100 / h + wave);
            p[1] = static_cast<uint8_t>(panel ? 220 : 60 + x * 80 / w);
            p[2] = static_cast<uint8_t>(panel ? 235 : 180 - wave + ((x ^ y) & 7));
        }
    }
    return pixels;
}

void BM_EncodeScreenshotPng(benchmark::State& state) {
    const int w = 1080, h = 1920;
    const std::vector<uint8_t> pixels = ScreenLikePicture(w, h);
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = velmora::EncodePng(pixels.data(), w, h, 3, 1);
        size = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeScreenshotPng)->Unit(benchmark::kMillisecond);

void BM_DecodeScreenshotPng(benchmark::State& state) {
    const int w = 1080, h = 1920;
    const std::vector<uint8_t> pixels = ScreenLikePicture(w, h);
    const std::vector<uint8_t> png = velmora::EncodePng(pixels.data(), w, h, 3, 1);
    for (auto _ : state) {
        velmora::DecodedImage image;
        if (!velmora::DecodePng(png, image, nullptr)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_DecodeScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
