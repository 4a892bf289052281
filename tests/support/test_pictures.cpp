/*
 * Builds encoded pictures in memory. SolidPng uses the engine's own encoder and SolidJpeg uses
 * libjpeg, while FlatOneBitPng puts its chunks together by hand so that it can declare more rows
 * than it holds. WithJpegSize patches a finished JPEG, such as one from SolidJpeg.
 */
#include "support/test_pictures.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <zlib.h>

#include <stdexcept>

#include "platform/codecs/png_codec.h"

namespace velmora::testing {

std::vector<uint8_t> SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return EncodePng(px.data(), width, height, 4);
}

std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool grey,
                               bool progressive) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);  // a test picture that cannot be made ends the test program
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and replaces it as it grows, so out and size are final only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults follow in_color_space, so that is set before; quality and progression change
    // the defaults and so come after.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // One row serves the whole picture, as all its rows are alike.
    std::vector<uint8_t> row(static_cast<size_t>(width) * c.input_components);
    for (int x = 0; x < width; ++x) {
        if (grey) {
            row[x] = r;
        } else {
            row[x * 3] = r;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = b;
        }
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    // jpeg_destroy_compress leaves the memory destination's buffer to the caller, so it is freed
    // here once copied.
    std::free(out);
    return bytes;
}

namespace {
// Highest byte first, as PNG stores its numbers: 300 becomes 0, 0, 1, 44.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the checksum covers type and data together, hence the
// joined body. The type must have four characters.
void AddChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutU32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutU32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
}  // namespace

std::vector<uint8_t> FlatOneBitPng(int width, int height, bool withPixels) {
    std::vector<uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // 1 bit, grey, no interlacing
    AddChunk(png, "IHDR", ihdr);
    {
        // Each row: filter byte 0, then width bits of black.
        const std::vector<uint8_t> raw(static_cast<size_t>(withPixels ? height : 1) * (1 + (width + 7) / 8),
                                       0);
        // compressBound gives the worst case to allocate; compress2 then sets size to the real
        // length, and the resize cuts off the rest. A picture 9 pixels wide has 1 + (9 + 7) / 8 =
        // 3 raw bytes a row.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::vector<uint8_t> packed(size);
        if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
            throw std::runtime_error("FlatOneBitPng: deflate failed");
        packed.resize(size);
        AddChunk(png, "IDAT", packed);
    }
    AddChunk(png, "IEND", {});
    return png;
}

// Works on its own copy, so the caller's JPEG stays as it was. Each side is stored in two bytes,
// high byte first: a height of 600 is written as 2, 88.
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, int width, int height) {
    // The frame header (SOF0 baseline, SOF2 progressive): length, precision, then height and width.
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    }
    throw std::runtime_error("WithJpegSize: no frame header");
}

}  // namespace velmora::testing
