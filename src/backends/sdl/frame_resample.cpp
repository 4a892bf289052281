#include "backends/sdl/frame_resample.h"

// The blending loops below are plain enough to run several pixels at once; GCC does that only when asked.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize")
#endif

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {

namespace {
struct Tap {
    int i0, i1;  // the two source pixels
    int w;       // weight of the second, 0 to 256
};

std::vector<Tap> Taps(int src, int dst) {
    std::vector<Tap> taps(static_cast<size_t>(dst));
    const float f = static_cast<float>(src) / static_cast<float>(dst);
    for (int i = 0; i < dst; ++i) {
        float s = std::clamp((static_cast<float>(i) + 0.5f) * f - 0.5f, 0.f, static_cast<float>(src - 1));
        int i0 = static_cast<int>(s);
        taps[static_cast<size_t>(i)] = {i0, std::min(i0 + 1, src - 1),
                                        static_cast<int>(std::lround((s - i0) * 256))};
    }
    return taps;
}

// Output rows [first, last): each source row is resized across once (kept while the rows below use it),
// then two such rows are blended down, which the compiler turns into wide arithmetic.
void Rows(const uint8_t* src, size_t srcStride, uint8_t* dst, int dw, const std::vector<Tap>& cols,
          const std::vector<Tap>& rows, int first, int last) {
    const size_t n = static_cast<size_t>(dw) * 3;
    std::vector<uint16_t> upper(n), lower(n);
    int upperRow = -1, lowerRow = -1;
    auto across = [&](int sy, uint16_t* out) {
        const uint8_t* s = src + static_cast<size_t>(sy) * srcStride;
        for (const Tap& c : cols) {
            const int a = c.i0 * 3, b = c.i1 * 3, w = c.w, w0 = 256 - w;
            *out++ = static_cast<uint16_t>(s[a] * w0 + s[b] * w);
            *out++ = static_cast<uint16_t>(s[a + 1] * w0 + s[b + 1] * w);
            *out++ = static_cast<uint16_t>(s[a + 2] * w0 + s[b + 2] * w);
        }
    };
    for (int y = first; y < last; ++y) {
        const Tap& r = rows[static_cast<size_t>(y)];
        if (upperRow != r.i0) {
            if (lowerRow == r.i0) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                across(r.i0, upper.data());
                upperRow = r.i0;
            }
        }
        if (lowerRow != r.i1) {
            across(r.i1, lower.data());
            lowerRow = r.i1;
        }
        const uint32_t wy = static_cast<uint32_t>(r.w), wy0 = 256 - wy;
        uint8_t* out = dst + static_cast<size_t>(y) * n;
        const uint16_t* u = upper.data();
        const uint16_t* l = lower.data();
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((u[i] * wy0 + l[i] * wy + 32768) >> 16);
    }
}
}  // namespace

void ResampleRgb(const uint8_t* src, int sw, int sh, uint8_t* dst, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const std::vector<Tap> cols = Taps(sw, dw), rows = Taps(sh, dh);
    const size_t stride = static_cast<size_t>(sw) * 3;
    // This runs on the main thread inside one frame: a few threads share the rows.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, 4);
    const int per = (dh + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (int first = per; first < dh; first += per)
        helpers.emplace_back(Rows, src, stride, dst, dw, std::cref(cols), std::cref(rows), first,
                             std::min(dh, first + per));
    Rows(src, stride, dst, dw, cols, rows, 0, std::min(dh, per));
    for (auto& h : helpers) h.join();
}

}  // namespace velmora
