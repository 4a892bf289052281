#include "platform/codecs/png_codec.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace velmora {

// libpng reports errors by longjmp back to the setjmp of the call in progress. A longjmp must not skip a C++
// destructor, so every function below that calls setjmp holds only plain values, and the memory they fill
// (the pixel buffer, the encoded bytes) is owned by their callers.

namespace {

struct Context {
    // Reading.
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    // Writing.
    std::vector<uint8_t>* out = nullptr;
    // The error that stopped libpng, and the first warning before it, which often says more.
    char message[320] = {};
    char warning[160] = {};
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* ctx = static_cast<Context*>(png_get_error_ptr(png));
    if (ctx->warning[0] != '\0')
        std::snprintf(ctx->message, sizeof ctx->message, "%s (%s)", message, ctx->warning);
    else
        std::snprintf(ctx->message, sizeof ctx->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
    // Warnings (an odd colour profile, a damaged text chunk) do not stop a picture from loading.
    auto* ctx = static_cast<Context*>(png_get_error_ptr(png));
    if (ctx->warning[0] == '\0') std::snprintf(ctx->warning, sizeof ctx->warning, "%s", message);
}

void ReadBytes(png_structp png, png_bytep into, size_t count) {
    auto* ctx = static_cast<Context*>(png_get_io_ptr(png));
    if (count > ctx->size - ctx->pos) png_error(png, "the data ends before the picture does (truncated)");
    std::memcpy(into, ctx->data + ctx->pos, count);
    ctx->pos += count;
}

void WriteBytes(png_structp png, png_bytep data, size_t count) {
    auto* ctx = static_cast<Context*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        ctx->out->insert(ctx->out->end(), data, data + count);
    } catch (...) {
        failed = true;  // no exception may cross libpng's C frames
    }
    if (failed) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
};

// Reads the chunks up to the pixels, checks the size against the limits and sets the conversions to RGBA.
bool ReadHeader(png_structp png, png_infop info, const PngLimits& limits, size_t inputSize, Header* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The size is checked here, with a clearer message than libpng's own limits give; nothing before the
    // pixels takes memory in proportion to it.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, 8u << 20);  // text and colour-profile chunks
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    char message[160];
    if (width > static_cast<png_uint_32>(std::max(limits.maxWidth, 0)) ||
        height > static_cast<png_uint_32>(std::max(limits.maxHeight, 0))) {
        std::snprintf(message, sizeof message, "the picture is %ux%u, larger than %dx%d", width, height,
                      limits.maxWidth, limits.maxHeight);
        png_error(png, message);
    }
    if (static_cast<uint64_t>(width) * height > limits.maxPixels) {
        std::snprintf(message, sizeof message, "the picture is %ux%u, more than %llu pixels", width, height,
                      static_cast<unsigned long long>(limits.maxPixels));
        png_error(png, message);
    }
    if (limits.maxPixelsPerByte > 0 &&
        static_cast<uint64_t>(width) * height > static_cast<uint64_t>(inputSize) * limits.maxPixelsPerByte) {
        std::snprintf(message, sizeof message, "%zu bytes are far too few for a %ux%u picture", inputSize,
                      width, height);
        png_error(png, message);
    }
    // Deflate packs at most about 1032 bytes into one, so a small file cannot hold a large picture: refuse
    // it before taking memory for pixels that could never arrive.
    const int channels = png_get_channels(png, info);
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * channels * bitDepth + 7) / 8;
    if (height * (rowBytes + 1) > static_cast<uint64_t>(inputSize) * 1100 + 65536) {
        std::snprintf(message, sizeof message, "the data is far too short for a %ux%u picture (truncated)",
                      width, height);
        png_error(png, message);
    }

    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparentColour)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unexpected row layout");

    header->width = width;
    header->height = height;
    return true;
}

// Reads the pixels into the rows and the chunks after them up to the end, so a cut-off file is refused.
bool ReadPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

bool WriteImage(png_structp png, png_infop info, const uint8_t* pixels, int width, int height, int channels,
                int zlibLevel) {
    if (setjmp(png_jmpbuf(png))) return false;
    static constexpr int kColorTypes[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                          PNG_COLOR_TYPE_RGB_ALPHA};
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 kColorTypes[channels - 1], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, zlibLevel);
    // For speed, one fixed filter: "up" suits screens (panels and vertical runs) and costs a fraction of
    // libpng's per-row search, which the higher levels keep for the smallest files.
    if (zlibLevel <= 3) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + stride * y);
    png_write_end(png, nullptr);
    return true;
}

class ReadStructs {
  public:
    explicit ReadStructs(Context* ctx) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, ctx, OnError, OnWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~ReadStructs() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

  private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

class WriteStructs {
  public:
    explicit WriteStructs(Context* ctx) {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, ctx, OnError, OnWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~WriteStructs() {
        if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    }
    WriteStructs(const WriteStructs&) = delete;
    WriteStructs& operator=(const WriteStructs&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

  private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

bool Fail(std::string* error, const std::string& reason) {
    if (error) {
        try {
            *error = reason;
        } catch (...) {
        }
    }
    return false;
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels, int zlibLevel) {
    if (!pixels) throw std::invalid_argument("EncodePng: no pixels");
    if (width <= 0 || height <= 0) throw std::invalid_argument("EncodePng: the picture has no pixels");
    if (channels < 1 || channels > 4) throw std::invalid_argument("EncodePng: channels must be 1 to 4");
    zlibLevel = std::clamp(zlibLevel, 0, 9);

    std::vector<uint8_t> out;
    // A rough first guess of the size saves most regrowing.
    out.reserve(static_cast<size_t>(width) * height * channels / 4 + 1024);
    Context ctx;
    ctx.out = &out;
    WriteStructs structs(&ctx);
    if (!structs.png() || !structs.info()) throw std::runtime_error("PNG encoding failed: out of memory");
    png_set_write_fn(structs.png(), &ctx, WriteBytes, FlushNothing);
    if (!WriteImage(structs.png(), structs.info(), pixels, width, height, channels, zlibLevel))
        throw std::runtime_error(std::string("PNG encoding failed: ") + ctx.message);
    return out;
}

bool DecodePng(std::span<const uint8_t> png, DecodedImage& out, std::string* error, const PngLimits& limits) {
    try {
        if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return Fail(error, "not a PNG picture");
        Context ctx;
        ctx.data = png.data();
        ctx.size = png.size();
        ReadStructs structs(&ctx);
        if (!structs.png() || !structs.info()) return Fail(error, "out of memory");
        png_set_read_fn(structs.png(), &ctx, ReadBytes);

        Header header;
        if (!ReadHeader(structs.png(), structs.info(), limits, png.size(), &header))
            return Fail(error, ctx.message);

        DecodedImage image;
        image.width = static_cast<int>(header.width);
        image.height = static_cast<int>(header.height);
        const size_t stride = static_cast<size_t>(header.width) * 4;
        image.pixels.resize(stride * header.height);
        std::vector<png_bytep> rows(header.height);
        for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = image.pixels.data() + stride * y;
        if (!ReadPixels(structs.png(), structs.info(), rows.data())) return Fail(error, ctx.message);

        out = std::move(image);
        return true;
    } catch (const std::bad_alloc&) {
        return Fail(error, "out of memory");
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
}

}  // namespace velmora
