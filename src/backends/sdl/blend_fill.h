#pragma once
// A colour laid over a rectangle of 32-bit pixels, in place: the shade behind a pop-up. SDL's software
// renderer blends a fill one channel and one division at a time, about 15 ms for a full 1080 x 1920
// canvas; this takes about a millisecond. Likewise a picture faded over them (a pop-up's panel as it
// opens): SDL blends a copy with an alpha of its own at about 10 ns a pixel, this at well under 1.
#include <cstdint>

namespace velmora {

// Blends the colour (r, g, b, a, each 0 to 255) over w x h pixels at `pixels` (ARGB8888 words, `pitch`
// bytes from one row to the next): each channel becomes src * a + dst * (1 - a), within 1 of exact, and
// the alpha channel a + dst * (1 - a), as SDL's blend mode does. a = 255 writes the colour; a = 0 leaves
// the pixels as they are.
void BlendFillArgb(void* pixels, int pitch, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Blends w x h pixels of `src` (ARGB8888, not premultiplied, `srcPitch` bytes a row) over `dst` one to one,
// each faded by `alpha` (0 to 255) on top of its own: with s = its alpha * alpha, each channel becomes
// src * s + dst * (1 - s) and the alpha channel s + dst * (1 - s), within 1 of exact, as SDL's blend mode
// with an alpha modulation does.
void BlendCopyArgb(const void* src, int srcPitch, void* dst, int dstPitch, int w, int h, uint8_t alpha);

}  // namespace velmora
