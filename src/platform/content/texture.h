#pragma once
// A picture in memory: 8-bit RGB or RGBA pixels, row 0 at the top, tightly packed. The revision changes
// with every change so that a renderer knows when to upload the pixels again. Revisions are unique across
// all textures: a renderer that keys its copies by a texture's address cannot mistake a new texture
// made where a freed one lived for the old one.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/codecs/png_codec.h"

namespace velmora {

class Texture {
  public:
    enum class Format { RGB24, RGBA32 };
    enum class FilterMode { Point, Bilinear };

    // A side of 1 to kMaxSide pixels; throws std::invalid_argument otherwise. The pixels start as zero
    // (transparent black).
    static constexpr int kMaxSide = 16384;
    Texture(int width, int height, Format format = Format::RGBA32);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Format::RGB24 ? 3 : 4; }

    // Direct access; keep the size (Width * Height * BytesPerPixel) and call MarkChanged after writing.
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Replaces all pixels; throws std::invalid_argument when the size does not match.
    void SetPixels(std::span<const uint8_t> pixels);
    // Changes the size and format; the pixels start as zero again.
    void Reinitialize(int width, int height, Format format);

    uint64_t Revision() const { return revision_; }
    void MarkChanged() { revision_ = NextRevision(); }
    // Hands the written pixels to the renderer (the same as MarkChanged).
    void Apply() { MarkChanged(); }

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter; }

    // The pixels as PNG, in the texture's format, fast compression. Throws std::runtime_error on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Decodes a PNG or JPEG into this texture, which takes the picture's size and the RGBA32 format. On
    // failure (damaged data, a picture above the limits: by default 8192 pixels a side or 64 Mi pixels)
    // returns false with the reason in *error and leaves the texture as it was. Never throws.
    bool LoadImage(std::span<const uint8_t> data, std::string* error = nullptr, const PngLimits& limits = {});

  private:
    static void CheckSize(int width, int height);
    static uint64_t NextRevision();

    int width_;
    int height_;
    Format format_;
    FilterMode filter_ = FilterMode::Bilinear;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = NextRevision();
};

}  // namespace velmora
