#pragma once
// Pictures at half their size, for a window that shows the canvas at half its pixels or less: a GPU
// keeps every texture at the size it is given, and the art is drawn for the full canvas.
#include <cstdint>
#include <vector>

namespace velmora {

// out: ARGB words ((w + 1) / 2) x ((h + 1) / 2), each the mean of the 2 x 2 block it stands for (the
// last row and column repeat themselves when w or h is odd). Colours are weighed by their alpha, so a
// block half transparent keeps the colour of its visible pixels and edges do not darken.
void HalveArgb(const uint32_t* in, int w, int h, std::vector<uint32_t>& out);

}  // namespace velmora
