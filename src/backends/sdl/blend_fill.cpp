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

}  // namespace velmora
