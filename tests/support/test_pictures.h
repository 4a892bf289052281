#pragma once
// Pictures made for tests: small PNG and JPEG files of a known size and colour.
#include <cstdint>
#include <vector>

namespace velmora::testing {

// A PNG of one colour (RGBA bytes r, g, b, a).
std::vector<uint8_t> SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

// A JPEG of one colour: colour (3 components) or grey (1 component, from r), baseline or progressive.
std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool grey = false,
                               bool progressive = false);

}  // namespace velmora::testing
