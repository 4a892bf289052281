/*
 * Holds a picture's bytes and replaces them in three ways: a copy of the same size, a blank buffer
 * of a new size and format, or a decoded PNG or JPEG. Each way does its checking, allocating or
 * decoding before it changes the size or format, and takes a new revision last.
 */
#include "platform/content/texture.h"

#include <atomic>
#include <stdexcept>

#include "platform/codecs/jpeg_codec.h"
#include "platform/codecs/png_codec.h"

namespace velmora {

uint64_t Texture::NextRevision() {
    static std::atomic<uint64_t> last{0};
    // fetch_add returns the value before the addition, so the first revision is 1. Relaxed order
    // is enough because only uniqueness matters; no other data is published through the counter.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Texture::CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("a texture must be 1 to " + std::to_string(kMaxSide) +
                                    " pixels a side, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
}

Texture::Texture(int width, int height, Format format) : width_(width), height_(height), format_(format) {
    CheckSize(width, height);
    // CheckSize must run first: a negative side cast to size_t would ask for an enormous buffer.
    // The largest texture, 16384 x 16384 in RGBA32, takes 1,073,741,824 bytes.
    pixels_.assign(static_cast<size_t>(width) * height * BytesPerPixel(), 0);
}

void Texture::SetPixels(std::span<const uint8_t> pixels) {
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument("SetPixels: " + std::to_string(pixels.size()) + " bytes given for a " +
                                    std::to_string(width_) + "x" + std::to_string(height_) + " texture of " +
                                    std::to_string(pixels_.size()) + " bytes");
    pixels_.assign(pixels.begin(), pixels.end());
    MarkChanged();
}

void Texture::Reinitialize(int width, int height, Format format) {
    CheckSize(width, height);
    // BytesPerPixel() would still answer for the old format here. Allocating before the members
    // change keeps the texture whole if memory runs out.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * (format == Format::RGB24 ? 3 : 4), 0);
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_ = std::move(pixels);
    MarkChanged();
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    // Pixels() hands out the vector itself, so a caller may have resized it. The encoder gets a
    // bare pointer and would read past the end of a short buffer: 2x2 in RGB24 needs 12 bytes.
    if (pixels_.size() != static_cast<size_t>(width_) * height_ * BytesPerPixel())
        throw std::runtime_error("EncodeToPNG: the texture's pixel buffer no longer matches its size");
    return EncodePng(pixels_.data(), width_, height_, BytesPerPixel(), 1);
}

bool Texture::LoadImage(std::span<const uint8_t> data, std::string* error, const PngLimits& limits) {
    DecodedImage image;
    if (!(LooksLikeJpeg(data) ? DecodeJpeg(data, image, error, limits)
                              : DecodePng(data, image, error, limits)))
        return false;
    width_ = image.width;
    height_ = image.height;
    format_ = Format::RGBA32;
    pixels_ = std::move(image.pixels);
    MarkChanged();
    return true;
}

}  // namespace velmora
