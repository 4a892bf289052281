#include "platform/content/recolour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmora {
namespace {

struct Hsl {
    float h = 0, s = 0, l = 0;  // hue in degrees, saturation and lightness 0 to 1
};

Hsl ToHsl(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hsl o;
    o.l = (hi + lo) * 0.5f;
    const float d = hi - lo;
    if (d < 1e-5f) return o;
    o.s = o.l > 0.5f ? d / (2 - hi - lo) : d / (hi + lo);
    if (hi == r)
        o.h = 60 * std::fmod((g - b) / d + 6, 6.0f);
    else if (hi == g)
        o.h = 60 * ((b - r) / d + 2);
    else
        o.h = 60 * ((r - g) / d + 4);
    return o;
}

float Channel(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

void FromHsl(const Hsl& c, float& r, float& g, float& b) {
    if (c.s <= 0) {
        r = g = b = c.l;
        return;
    }
    const float q = c.l < 0.5f ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const float p = 2 * c.l - q;
    const float h = c.h / 360;
    r = Channel(p, q, h + 1.0f / 3);
    g = Channel(p, q, h);
    b = Channel(p, q, h - 1.0f / 3);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Below this saturation a colour reads as white, grey or black.
constexpr float kGrey = 0.12f;

// Lightness moved so that `from` lands on `to`, darker shades staying in proportion below it and lighter
// ones above it: the shading keeps its steps and its order.
float MoveLightness(float l, float from, float to) {
    if (l <= from) return from <= 0 ? to : l * to / from;
    return from >= 1 ? to : to + (l - from) * (1 - to) / (1 - from);
}

}  // namespace

uint32_t MainColour(const uint32_t* pixels, size_t count) {
    // Colours in 4 bits a channel; the fullest bin wins and its pixels' mean is the answer.
    std::vector<uint32_t> bins(4096, 0);
    std::vector<std::array<uint64_t, 3>> sums(4096, {0, 0, 0});
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        if ((p >> 24) < 200) continue;  // edges and shadows say little about the colour
        const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (r + g + b < 3 * 56) continue;  // outlines
        const uint32_t bin = (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
        ++bins[bin];
        sums[bin][0] += r;
        sums[bin][1] += g;
        sums[bin][2] += b;
    }
    const auto best = std::max_element(bins.begin(), bins.end());
    if (*best == 0) return 0;
    const auto& s = sums[static_cast<size_t>(best - bins.begin())];
    const uint64_t n = *best;
    return static_cast<uint32_t>((s[0] / n) << 16 | (s[1] / n) << 8 | (s[2] / n));
}

void RecolourArgb(uint32_t* pixels, size_t count, uint32_t rgb) {
    const uint32_t main = MainColour(pixels, count);
    if (main == 0) return;
    const Hsl from =
        ToHsl(((main >> 16) & 255) / 255.0f, ((main >> 8) & 255) / 255.0f, (main & 255) / 255.0f);
    const Hsl to = ToHsl(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f);
    const bool greyMain = from.s < kGrey;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        if ((p >> 24) == 0) continue;
        const float r = ((p >> 16) & 255) / 255.0f, g = ((p >> 8) & 255) / 255.0f, b = (p & 255) / 255.0f;
        const Hsl c = ToHsl(r, g, b);
        // How surely the pixel is a shade of the main colour, faded out at the edges of the range so that
        // smooth shading has no seam.
        float weight;
        Hsl out;
        if (greyMain) {
            // A white or grey garment: its light greys are the garment, its darks are outlines.
            weight = Clamp01((0.2f - c.s) / 0.08f) * Clamp01((c.l - 0.3f) / 0.15f);
            out.h = to.h;
            out.s = to.s;
        } else {
            weight = Clamp01((50 - HueDistance(c.h, from.h)) / 20) * Clamp01((c.s - 0.06f) / 0.1f);
            float h = to.h + (c.h - from.h);
            if (h < 0) h += 360;
            if (h >= 360) h -= 360;
            out.h = h;
            out.s = Clamp01(c.s * (to.s / from.s));
        }
        if (weight <= 0) continue;
        out.l = Clamp01(MoveLightness(c.l, from.l, to.l));
        float nr, ng, nb;
        FromHsl(out, nr, ng, nb);
        nr = r + (nr - r) * weight;
        ng = g + (ng - g) * weight;
        nb = b + (nb - b) * weight;
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
        pixels[i] = (p & 0xFF000000u) | byte(nr) << 16 | byte(ng) << 8 | byte(nb);
    }
}

}  // namespace velmora
