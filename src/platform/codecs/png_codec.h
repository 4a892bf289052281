#pragma once
// PNG encoding and decoding through libpng.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// Pictures larger than these are refused before any pixel memory is taken.
struct PngLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    uint64_t maxPixels = uint64_t{64} << 20;  // 64 Mi pixels
    // More pixels than this for each byte of the file cannot be a real picture (0: not checked): refused
    // before any pixel memory is taken.
    uint64_t maxPixelsPerByte = 0;
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // 8-bit RGBA, tightly packed, top row first
};

// Encodes 8-bit pixels, top row first, tightly packed: channels 1 (grey), 2 (grey and alpha), 3 (RGB) or
// 4 (RGBA). zlibLevel runs from 0 (store) to 9 (smallest); 1 favours speed. Throws std::invalid_argument for
// bad arguments and std::runtime_error when libpng fails.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels, int zlibLevel = 1);

// Decodes any PNG (palette, grey, 16-bit, interlaced, with or without transparency) into 8-bit RGBA. Returns
// false, with the reason in *error when given, for damaged or truncated data and pictures above the limits;
// out is left untouched then. Never throws.
bool DecodePng(std::span<const uint8_t> png, DecodedImage& out, std::string* error,
               const PngLimits& limits = {});

}  // namespace velmora
