#pragma once
// Bringing a frame read back from a window (at the window's own pixels) to the canvas's size.
#include <cstdint>

namespace velmora {

// Resizes tightly packed RGB pixels from sw x sh to dw x dh with bilinear filtering, each output pixel
// sampled at its centre. Integer arithmetic with precomputed columns, so that a full canvas (about two
// million pixels) takes a few milliseconds.
void ResampleRgb(const uint8_t* src, int sw, int sh, uint8_t* dst, int dw, int dh);

}  // namespace velmora
