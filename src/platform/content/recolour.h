#pragma once
// Recolouring a sprite's own pixels: the colour that covers most of the sprite (the dress's cloth, the
// hair) and every shade of it take a new colour, with their shading kept; what is plainly something else
// (white dots on a coloured dress, dark outlines, a differently coloured trim) stays as drawn. It runs once
// per sprite and colour, when the sprite is decoded, so a made colour costs what a drawn one does.
#include <cstddef>
#include <cstdint>

namespace velmora {

// Straight-alpha ARGB8888 words, as the sprite cache holds them. `rgb` is 0xRRGGBB, the colour the
// sprite's main colour becomes; the rest of its shades move with it.
void RecolourArgb(uint32_t* pixels, size_t count, uint32_t rgb);

// The colour that covers most of the visible pixels (dark outlines left out), as 0xRRGGBB; 0 when the
// sprite shows nothing.
uint32_t MainColour(const uint32_t* pixels, size_t count);

}  // namespace velmora
