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

// A 1-bit grey PNG of one colour, the best case for deflate: about one byte for 8,000 pixels. With
// withPixels false it holds one row only (a file that declares a picture it cannot hold).
std::vector<uint8_t> FlatOneBitPng(int width, int height, bool withPixels = true);

// The same JPEG with another size written into its frame header (its data then holds far too little).
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, int width, int height);

}  // namespace velmora::testing
