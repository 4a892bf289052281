#include "backends/sdl/blend_fill.h"

namespace velmora {

void BlendFillArgb(void* pixels, int pitch, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!pixels || w <= 0 || h <= 0 || a == 0) return;
    // Opaque: blended by a, its alpha channel comes out as a + dst * (1 - a).
    const uint32_t colour = 0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    auto* base = static_cast<uint8_t*>(pixels);
    if (a == 255) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + static_cast<long>(y) * pitch);
            for (int x = 0; x < w; ++x) row[x] = colour;
        }
        return;
    }
    // Two channels at a time in one word (red and blue, alpha and green), each in 16 bits. The weights are
    // scaled to 256, so that dividing by 256 stays within 1 of dividing by 255; dst * keep + src * k + 128
    // is at most 255 * 256 + 128 and never carries into the next channel.
    const uint32_t k = a + (a >> 7);  // 1..256
    const uint32_t keep = 256 - k;
    const uint32_t addRb = (colour & 0x00FF00FFu) * k + 0x00800080u;
    const uint32_t addAg = ((colour >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<long>(y) * pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t d = row[x];
            const uint32_t rb = (((d & 0x00FF00FFu) * keep + addRb) >> 8) & 0x00FF00FFu;
            const uint32_t ag = (((d >> 8) & 0x00FF00FFu) * keep + addAg) & 0xFF00FF00u;
            row[x] = ag | rb;
        }
    }
}

void BlendCopyArgb(const void* src, int srcPitch, void* dst, int dstPitch, int w, int h, uint8_t alpha) {
    if (!src || !dst || w <= 0 || h <= 0 || alpha == 0) return;
    const uint32_t fade = alpha + (alpha >> 7);  // 1..256
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src) +
                                                           static_cast<long>(y) * srcPitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + static_cast<long>(y) * dstPitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t s = in[x];
            // The pixel's own alpha, faded, scaled to 256 as in BlendFillArgb; the alpha channel is blended
            // as a colour channel of value 255.
            const uint32_t sa = ((s >> 24) * fade + 128) >> 8;  // 0..255
            const uint32_t k = sa + (sa >> 7);                  // 0..256
            const uint32_t keep = 256 - k;
            const uint32_t d = out[x];
            const uint32_t rb =
                (((d & 0x00FF00FFu) * keep + (s & 0x00FF00FFu) * k + 0x00800080u) >> 8) & 0x00FF00FFu;
            const uint32_t ag = (((d >> 8) & 0x00FF00FFu) * keep +
                                 (((s >> 8) & 0x000000FFu) | 0x00FF0000u) * k + 0x00800080u) &
                                0xFF00FF00u;
            out[x] = ag | rb;
        }
    }
}

}  // namespace velmora
