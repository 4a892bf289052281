/*
 * Shrinks a picture in a single pass over the output, gathering up to four source pixels for each
 * word it writes and keeping no state between calls.
 */
#include "backends/sdl/half_size.h"

#include <algorithm>

namespace velmora {

// `in` holds w * h words with no gap between rows, and must not point into `out`, which is resized
// before the first read.
void HalveArgb(const uint32_t* in, int w, int h, std::vector<uint32_t>& out) {
    const int ow = (w + 1) / 2, oh = (h + 1) / 2;
    out.resize(static_cast<size_t>(ow) * oh);
    for (int y = 0; y < oh; ++y) {
        const uint32_t* r0 = in + static_cast<size_t>(2 * y) * w;
        // With h = 5 the last output row, y = 2, reads source row 4 twice rather than a row 5 past
        // the end.
        const uint32_t* r1 = in + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w;
        uint32_t* o = out.data() + static_cast<size_t>(y) * ow;
        for (int x = 0; x < ow; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, w - 1);
            const uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            uint32_t a = 0, r = 0, g = 0, b = 0, plainR = 0, plainG = 0, plainB = 0;
            for (uint32_t q : p) {
                const uint32_t qa = q >> 24;
                a += qa;
                r += ((q >> 16) & 0xFF) * qa;
                g += ((q >> 8) & 0xFF) * qa;
                b += (q & 0xFF) * qa;
                plainR += (q >> 16) & 0xFF;
                plainG += (q >> 8) & 0xFF;
                plainB += q & 0xFF;
            }
            // A block with nothing visible keeps the plain mean: its colour still matters to the filtering
            // of visible neighbours.
            if (a > 0) {
                // Dividing by the summed alpha, half of it added to round: one opaque red pixel
                // among three clear black ones gives r = (65025 + 127) / 255 = 255, and an alpha
                // of (255 + 2) / 4 = 64.
                r = (r + a / 2) / a;
                g = (g + a / 2) / a;
                b = (b + a / 2) / a;
            } else {
                r = (plainR + 2) / 4;
                g = (plainG + 2) / 4;
                b = (plainB + 2) / 4;
            }
            // No rounded mean exceeds 255, so the shifted channels cannot overlap.
            o[x] = ((a + 2) / 4) << 24 | r << 16 | g << 8 | b;
        }
    }
}

}  // namespace velmora
