#include "backends/sdl/linear_scale.h"

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

// Where one output pixel samples along one axis: between source pixels `at` and `at + 1`, the second
// weighed `weight` / 256.
struct Tap {
    int at;
    uint32_t weight;
};

// Output pixel i of n covering a source of `size` pixels samples the source at (i + 0.5) * size / n - 0.5,
// clamped to the first and last pixels. Exact integers: (2i + 1) * size - n, in units of 1 / (2n).
Tap TapOf(int i, int n, int size) {
    const int64_t num = (2 * int64_t{i} + 1) * size - n, den = 2 * int64_t{n};
    if (num <= 0) return {0, 0};
    int64_t at = num / den;
    int64_t weight = ((num % den) * 256 + n) / den;  // rounded to the nearest 256th
    if (weight == 256) {
        ++at;
        weight = 0;
    }
    if (at >= size - 1) return {size - 1, 0};
    return {static_cast<int>(at), static_cast<uint32_t>(weight)};
}

// a * (256 - w) + b * w, over 256, rounded, for each byte (channel) of two rows of pixels. The sum is
// at most 255 * 256 + 128 and fits 16 bits, so compilers do it 8 or 16 channels at a time.
void LerpRows(const uint32_t* __restrict a, const uint32_t* __restrict b, uint32_t* __restrict out,
              int pixels, uint32_t w) {
    const auto* __restrict pa = reinterpret_cast<const uint8_t*>(a);
    const auto* __restrict pb = reinterpret_cast<const uint8_t*>(b);
    auto* __restrict po = reinterpret_cast<uint8_t*>(out);
    const auto wb = static_cast<uint16_t>(w), wa = static_cast<uint16_t>(256 - w);
    const int n = pixels * 4;
    for (int i = 0; i < n; ++i)
        po[i] = static_cast<uint8_t>(static_cast<uint16_t>(pa[i] * wa + pb[i] * wb + 128) >> 8);
}

// The same with a weight of each channel's own (`w`, 0 to 256 for each byte).
void LerpChannels(const uint32_t* __restrict a, const uint32_t* __restrict b, const uint16_t* __restrict w,
                  uint32_t* __restrict out, int pixels) {
    const auto* __restrict pa = reinterpret_cast<const uint8_t*>(a);
    const auto* __restrict pb = reinterpret_cast<const uint8_t*>(b);
    auto* __restrict po = reinterpret_cast<uint8_t*>(out);
    const int n = pixels * 4;
    for (int i = 0; i < n; ++i)
        po[i] = static_cast<uint8_t>(
            static_cast<uint16_t>(pa[i] * static_cast<uint16_t>(256 - w[i]) + pb[i] * w[i] + 128) >> 8);
}

const uint32_t* SourceRow(const LinearScale& job, int row) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(job.src) +
                                             static_cast<long>(row) * job.srcPitch);
}

}  // namespace

void ScaleArgbLinear(const LinearScale& job, int rowFrom, int rowTo) {
    if (!job.src || !job.dst || job.srcW <= 0 || job.srcH <= 0 || job.w <= 0 || job.h <= 0) return;
    const int x0 = std::max(job.clipX0, job.x), x1 = std::min(job.clipX1, job.x + job.w);
    const int y0 = std::max({job.clipY0, job.y, rowFrom}), y1 = std::min({job.clipY1, job.y + job.h, rowTo});
    if (x0 >= x1 || y0 >= y1) return;
    const int cols = x1 - x0;

    // The columns' taps, and each source row scaled across once: two output rows or more mostly share
    // the two source rows they lie between. A row is scaled in two steps that compilers do many channels
    // at a time: each output pixel's two source pixels are gathered side by side, then mixed by weights
    // laid out a channel each.
    const size_t n = static_cast<size_t>(cols);
    std::vector<int> at(n);
    std::vector<uint16_t> weights(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const Tap t = TapOf(x0 + static_cast<int>(i) - job.x, job.w, job.srcW);
        at[i] = t.at;
        for (size_t c = 0; c < 4; ++c) weights[i * 4 + c] = static_cast<uint16_t>(t.weight);
    }
    const bool sameWidth = job.w == job.srcW;
    std::vector<uint32_t> left(sameWidth ? 0 : n), right(sameWidth ? 0 : n);
    std::vector<uint32_t> rows[2] = {std::vector<uint32_t>(sameWidth ? 0 : n),
                                     std::vector<uint32_t>(sameWidth ? 0 : n)};
    int held[2] = {-1, -1};
    const int lastColumn = job.srcW - 1;
    auto across = [&](int row) -> const uint32_t* {
        const uint32_t* in = SourceRow(job, row);
        if (sameWidth) return in + (x0 - job.x);
        for (int k = 0; k < 2; ++k)
            if (held[k] == row) return rows[k].data();
        // The slot not holding the row just above is reused: rows are asked for top to bottom.
        const int k = held[0] == row - 1 ? 1 : 0;
        for (size_t i = 0; i < n; ++i) {
            left[i] = in[at[i]];
            right[i] = in[std::min(at[i] + 1, lastColumn)];
        }
        LerpChannels(left.data(), right.data(), weights.data(), rows[k].data(), cols);
        held[k] = row;
        return rows[k].data();
    };

    for (int y = y0; y < y1; ++y) {
        const Tap t = TapOf(y - job.y, job.h, job.srcH);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(job.dst) +
                                                static_cast<long>(y) * job.dstPitch) +
                    x0;
        const uint32_t* upper = across(t.at);
        if (t.weight == 0) {
            std::copy(upper, upper + cols, out);
            continue;
        }
        const uint32_t* lower = across(t.at + 1);
        LerpRows(upper, lower, out, cols, t.weight);
    }
}

}  // namespace velmora
