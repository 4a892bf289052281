// The shade behind pop-ups: a colour blended over pixels in place, as close to exact as SDL's own blend and
// never past the rectangle it is given.
#include "backends/sdl/blend_fill.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace velmora {
namespace {

struct Shade {
    uint32_t dst;  // ARGB
    uint8_t r, g, b, a;
};

void PrintTo(const Shade& s, std::ostream* os) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08X under %02X%02X%02X at alpha %u", s.dst, s.r, s.g, s.b, s.a);
    *os << buf;
}

uint8_t Channel(uint32_t p, int shift) {
    return static_cast<uint8_t>(p >> shift);
}

// Every pixel of the w x h rectangle within 1 of src * weight + dst * (1 - weight) in each channel (src by
// shift 0, 8, 16, 24), and every word of padding after it still `dst`.
void ExpectBlended(const std::vector<uint32_t>& px, int pitchWords, int w, int h, uint32_t dst,
                   std::array<uint8_t, 4> src, double weight) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < pitchWords; ++x) {
            uint32_t got = px[static_cast<size_t>(y) * pitchWords + x];
            if (x >= w) {
                EXPECT_EQ(got, dst) << "padding at " << x << "," << y;
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                double exact = src[c] * weight + Channel(dst, 8 * c) * (1 - weight);
                EXPECT_LE(std::fabs(Channel(got, 8 * c) - exact), 1.0) << "channel " << c << " at " << x;
            }
        }
}

class BlendFill : public ::testing::TestWithParam<Shade> {};

TEST_P(BlendFill, EveryChannelIsWithinOneOfTheExactBlendAndTheRowsPaddingIsLeftAlone) {
    const Shade& s = GetParam();
    const int w = 5, h = 3, pitchWords = 8;  // three words of padding after each row
    std::vector<uint32_t> px(static_cast<size_t>(pitchWords) * h, s.dst);
    BlendFillArgb(px.data(), pitchWords * 4, w, h, s.r, s.g, s.b, s.a);
    ExpectBlended(px, pitchWords, w, h, s.dst, {s.b, s.g, s.r, 255}, s.a / 255.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlendFill,
    ::testing::Values(Shade{0xFF336699u, 31, 10, 41, 158},  // the pop-ups' shade
                      Shade{0xFFFFFFFFu, 0, 0, 0, 128}, Shade{0xFF000000u, 255, 255, 255, 1},
                      Shade{0xFF000000u, 255, 255, 255, 254}, Shade{0x00FFFFFFu, 0, 0, 0, 200},
                      Shade{0xFF804020u, 10, 20, 30, 255}, Shade{0xFF804020u, 10, 20, 30, 0},
                      Shade{0xFFFF00FFu, 0, 255, 0, 127}));

// A picture faded over pixels one to one: every channel within 1 of the exact blend of the picture's own
// alpha times the fade, and nothing written past the rectangle.
struct Fade {
    uint32_t dst, src;  // ARGB
    uint8_t alpha;
};

void PrintTo(const Fade& f, std::ostream* os) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08X over %08X faded to %u", f.src, f.dst, f.alpha);
    *os << buf;
}

class BlendCopy : public ::testing::TestWithParam<Fade> {};

TEST_P(BlendCopy, EveryChannelIsWithinOneOfTheExactBlendAndTheRowsPaddingIsLeftAlone) {
    const Fade& f = GetParam();
    const int w = 4, h = 2, pitchWords = 6;
    std::vector<uint32_t> dst(static_cast<size_t>(pitchWords) * h, f.dst),
        src(static_cast<size_t>(w) * h, f.src);
    BlendCopyArgb(src.data(), w * 4, dst.data(), pitchWords * 4, w, h, f.alpha);
    ExpectBlended(dst, pitchWords, w, h, f.dst,
                  {Channel(f.src, 0), Channel(f.src, 8), Channel(f.src, 16), 255},
                  Channel(f.src, 24) / 255.0 * f.alpha / 255.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlendCopy,
    ::testing::Values(Fade{0xFF336699u, 0xFFFFFFFFu, 43},   // a panel opening
                      Fade{0xFF336699u, 0x80FF0000u, 255},  // the picture's own alpha
                      Fade{0xFF000000u, 0xFFFFFFFFu, 1}, Fade{0xFF000000u, 0xFFFFFFFFu, 254},
                      Fade{0x00FFFFFFu, 0x7F00FF00u, 128}, Fade{0xFF804020u, 0x00FFFFFFu, 200},
                      Fade{0xFF804020u, 0xFF102030u, 0}, Fade{0xFF804020u, 0xFF102030u, 255}));

}  // namespace
}  // namespace velmora
