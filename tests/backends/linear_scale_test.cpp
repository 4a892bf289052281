// A picture scaled smoothly onto pixels: the filter SDL's renderer scales a linear texture with, a clip or
// a band of rows that cuts it without changing a pixel, and the threads that share its rows.
#include "backends/sdl/linear_scale.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <vector>

#include "backends/sdl/row_bands.h"

namespace velmora {
namespace {

constexpr uint32_t ArgbWord(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

std::vector<uint32_t> Noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (uint32_t& p : px) p = random();
    return px;
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// The picture scaled whole onto a dw x dh target of its own.
std::vector<uint32_t> Scaled(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh) {
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0);
    ScaleArgbLinear({src.data(), sw, sh, sw * 4, out.data(), dw * 4, 0, 0, dw, dh, 0, 0, dw, dh});
    return out;
}

TEST(ScaleArgbLinear, SamplesAtPixelCentresClampedAtTheEdges) {
    struct Case {
        const char* what;
        int sw, sh, dw, dh;
        std::vector<uint32_t> in, want;
    } cases[] = {
        {"the same size is a copy",
         2,
         1,
         2,
         1,
         {ArgbWord(255, 10, 20, 30), ArgbWord(0, 1, 2, 3)},
         {ArgbWord(255, 10, 20, 30), ArgbWord(0, 1, 2, 3)}},
        // Output centres at 0.5, 1.5, 2.5, 3.5 fall at source places -0.25, 0.25, 0.75, 1.25.
        {"doubled across, alpha weighed like the colours",
         2,
         1,
         4,
         1,
         {ArgbWord(0, 0, 0, 0), ArgbWord(200, 100, 40, 8)},
         {ArgbWord(0, 0, 0, 0), ArgbWord(50, 25, 10, 2), ArgbWord(150, 75, 30, 6),
          ArgbWord(200, 100, 40, 8)}},
        {"doubled down",
         1,
         2,
         1,
         4,
         {ArgbWord(255, 0, 0, 0), ArgbWord(255, 200, 0, 0)},
         {ArgbWord(255, 0, 0, 0), ArgbWord(255, 50, 0, 0), ArgbWord(255, 150, 0, 0),
          ArgbWord(255, 200, 0, 0)}},
        // Halved: each output centre lies between two source pixels.
        {"halved",
         4,
         1,
         2,
         1,
         {ArgbWord(255, 0, 0, 0), ArgbWord(255, 100, 0, 0), ArgbWord(255, 200, 0, 0),
          ArgbWord(255, 250, 0, 0)},
         {ArgbWord(255, 50, 0, 0), ArgbWord(255, 225, 0, 0)}},
        {"one pixel stretched",
         1,
         1,
         3,
         2,
         {ArgbWord(9, 8, 7, 6)},
         std::vector<uint32_t>(6, ArgbWord(9, 8, 7, 6))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> got = Scaled(c.in, c.sw, c.sh, c.dw, c.dh);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_LE(ChannelDifference(got[i], c.want[i]), 1) << "pixel " << i;
    }
}

TEST(ScaleArgbLinear, LooksLikeSdlsOwnLinearScaling) {
    struct Case {
        int sw, sh, dw, dh;
    } cases[] = {{54, 96, 108, 192}, {37, 23, 80, 51}, {90, 60, 31, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " onto " << c.dw << "x" << c.dh);
        std::vector<uint32_t> src = Noise(c.sw, c.sh, 3);
        std::vector<uint32_t> sdl(static_cast<size_t>(c.dw) * c.dh);
        SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), c.sw, c.sh, 32, c.sw * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), c.dw, c.dh, 32, c.dw * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_SoftStretchLinear(a, nullptr, b, nullptr), 0) << SDL_GetError();
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        const std::vector<uint32_t> ours = Scaled(src, c.sw, c.sh, c.dw, c.dh);
        int most = 0;
        for (size_t i = 0; i < ours.size(); ++i) most = std::max(most, ChannelDifference(ours[i], sdl[i]));
        // SDL places its samples to a 65536th of a pixel, this to a 256th: on noise, where neighbours
        // differ by up to 255, the two come out within 3.
        EXPECT_LE(most, 3);
    }
}

// What a partial redraw and the threads rely on: any part of the placement, written on its own, holds
// the pixels the whole scaling puts there, and nothing outside the part is touched.
TEST(ScaleArgbLinear, AClipOrABandOfRowsWritesExactlyItsPartOfTheWhole) {
    constexpr int sw = 30, sh = 20, dw = 64, dh = 48;
    const std::vector<uint32_t> src = Noise(sw, sh, 11);
    // Placed at (-5, 7) in a 70 x 60 target: it reaches past the left edge.
    constexpr int tw = 70, th = 60, x = -5, y = 7;
    std::vector<uint32_t> whole(static_cast<size_t>(tw) * th, 0);
    LinearScale job{src.data(), sw, sh, sw * 4, whole.data(), tw * 4, x, y, dw, dh, 0, 0, tw, th};
    ScaleArgbLinear(job);
    struct Part {
        int x0, y0, x1, y1;
    } parts[] = {{0, 0, tw, th}, {10, 12, 33, 29}, {0, 50, 5, 60}, {40, 0, 70, 8}};
    for (const Part& p : parts) {
        SCOPED_TRACE(::testing::Message() << "clip " << p.x0 << "," << p.y0 << " to " << p.x1 << "," << p.y1);
        std::vector<uint32_t> got(whole.size(), 0xDEADBEEF);
        LinearScale part = job;
        part.dst = got.data();
        part.clipX0 = p.x0;
        part.clipY0 = p.y0;
        part.clipX1 = p.x1;
        part.clipY1 = p.y1;
        // In bands of 5 rows, as threads would take them.
        for (int from = 0; from < th; from += 5) ScaleArgbLinear(part, from, from + 5);
        for (int py = 0; py < th; ++py)
            for (int px = 0; px < tw; ++px) {
                const size_t i = static_cast<size_t>(py) * tw + px;
                const bool inside = px >= std::max(p.x0, x) && px < std::min(p.x1, x + dw) &&
                                    py >= std::max(p.y0, y) && py < std::min(p.y1, y + dh);
                ASSERT_EQ(got[i], inside ? whole[i] : 0xDEADBEEF) << "at " << px << "," << py;
            }
    }
}

TEST(RowBands, EveryRowIsDoneOnceWhateverTheHelpers) {
    struct Case {
        int helpers, from, to, band;
    } cases[] = {{0, 0, 100, 7}, {3, 0, 1920, 32}, {3, 5, 9, 32}, {2, 10, 10, 4}, {1, 0, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.helpers << " helpers, rows " << c.from << " to " << c.to);
        RowBands bands(c.helpers);
        EXPECT_EQ(bands.helpers(), c.helpers);
        // Twice: a second run on the same helpers must find them ready again.
        for (int run = 0; run < 2; ++run) {
            std::vector<std::atomic<int>> done(static_cast<size_t>(c.to + 1));
            bands.Run(c.from, c.to, c.band, [&](int a, int b) {
                EXPECT_LE(b - a, c.band);
                for (int y = a; y < b; ++y) done[static_cast<size_t>(y)]++;
            });
            for (int y = 0; y <= c.to; ++y)
                EXPECT_EQ(done[static_cast<size_t>(y)].load(), y >= c.from && y < c.to ? 1 : 0)
                    << "row " << y;
        }
    }
}

}  // namespace
}  // namespace velmora
