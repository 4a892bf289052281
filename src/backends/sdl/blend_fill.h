#pragma once
// A colour laid over a rectangle of 32-bit pixels, in place: the shade behind a pop-up. SDL's software
// renderer blends a fill one channel and one division at a time, about 15 ms for a full 1080 x 1920
// canvas; this takes about a millisecond.
#include <cstdint>

namespace velmora {

// Blends the colour (r, g, b, a, each 0 to 255) over w x h pixels at `pixels` (ARGB8888 words, `pitch`
// bytes from one row to the next): each channel becomes src * a + dst * (1 - a), within 1 of exact, and
// the alpha channel a + dst * (1 - a), as SDL's blend mode does. a = 255 writes the colour; a = 0 leaves
// the pixels as they are.
void BlendFillArgb(void* pixels, int pitch, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace velmora
