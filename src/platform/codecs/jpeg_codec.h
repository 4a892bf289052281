#pragma once
// JPEG decoding through libjpeg-turbo, for pictures downloaded at run time (the cross-promotion picture).
// The size limits are the PNG decoder's, so a picture is refused the same way whatever its format.
#include <cstdint>
#include <span>
#include <string>

#include "platform/codecs/png_codec.h"

namespace velmora {

// Whether the bytes start like a JPEG file (the start-of-image marker).
bool LooksLikeJpeg(std::span<const uint8_t> data);

// Decodes a baseline or progressive JPEG (colour or grey) into 8-bit RGBA with alpha 255. Returns false,
// with the reason in *error when given, for damaged or truncated data, colour spaces it cannot turn into
// RGB (CMYK) and pictures above the limits; out is left untouched then. Never throws.
bool DecodeJpeg(std::span<const uint8_t> jpeg, DecodedImage& out, std::string* error,
                const PngLimits& limits = {});

}  // namespace velmora
