/*
 * Tests PNG decoding and encoding against pictures from two sources. The encoder supplies ordinary
 * ones for round trips, truncation and bit flips, while a small writer builds chunks by hand for
 * palettes, low bit depths, interlacing and damaged data. Nearly all decoding goes through
 * MustDecode or FailureOf; the latter also checks that a refused picture leaves the caller's image
 * untouched and gives an error text.
 */
#include "platform/codecs/png_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

namespace velmora {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<uint8_t>;

// ---- a small PNG writer for pictures libpng's encoder would not make ----

void PutU32(Bytes& v, uint32_t x) {
    // PNG stores its integers with the highest byte first: 500 becomes 0, 0, 1, 244.
    for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<uint8_t>(x >> shift));
}

// The length field counts the data alone, while the checksum covers the type and the data. That is
// why start is taken after the length has been written and 4 is added for the type.
void AddChunk(Bytes& png, const char* type, const Bytes& data) {
    PutU32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutU32(png, static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(4 + data.size()))));
}

Bytes Deflate(const Bytes& raw) {
    // compressBound gives the worst-case size, compress2 then overwrites size with the real one,
    // and the buffer is cut to it.
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), raw.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

// The type must have at least four characters, since AddChunk copies exactly four.
struct Chunk {
    const char* type;
    Bytes data;
};

// raw: the filtered scanlines (a filter byte, then the row), before compression.
Bytes MakePng(uint32_t w, uint32_t h, uint8_t depth, uint8_t colorType, const Bytes& raw,
              const std::vector<Chunk>& beforeData = {}, uint8_t interlace = 0) {
    Bytes png = {137, 80, 78, 71, 13, 10, 26, 10};
    Bytes ihdr;
    PutU32(ihdr, w);
    PutU32(ihdr, h);
    // The two fixed zeros are the compression and filter methods, for which PNG defines no other
    // value.
    ihdr.insert(ihdr.end(), {depth, colorType, 0, 0, interlace});
    AddChunk(png, "IHDR", ihdr);
    for (const Chunk& c : beforeData) AddChunk(png, c.type, c.data);
    AddChunk(png, "IDAT", Deflate(raw));
    AddChunk(png, "IEND", {});
    return png;
}

// Gives repeatable bytes that vary along the rows. Byte 9, for example, is 279 + 1 = 280, which is
// stored as 24.
Bytes Pattern(int w, int h, int channels) {
    Bytes pixels(static_cast<size_t>(w) * h * channels);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 31 + i / 7);
    return pixels;
}

DecodedImage MustDecode(const Bytes& png, const PngLimits& limits = {}) {
    DecodedImage image;
    std::string error;
    EXPECT_TRUE(DecodePng(png, image, &error, limits)) << error;
    return image;
}

// Returns the error text so that callers can also check the reason. The width of 77 is a marker: a
// decoder that filled in the header's size before failing would change it.
std::string FailureOf(const Bytes& png, const PngLimits& limits = {}) {
    DecodedImage image;
    image.width = 77;  // must stay as it was
    std::string error;
    EXPECT_FALSE(DecodePng(png, image, &error, limits));
    EXPECT_EQ(image.width, 77);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_FALSE(error.empty());
    return error;
}

// ---- round trips ----

class PngRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(PngRoundTrip, DecodesToRgbaOfTheSamePixels) {
    const int channels = GetParam();
    const int w = 37, h = 23;  // odd sizes catch stride mistakes
    const Bytes pixels = Pattern(w, h, channels);
    // Level 0 stores the data uncompressed, 1 is the fastest and 9 the strongest; the pixels must
    // come out the same for each.
    for (int level : {0, 1, 9}) {
        const DecodedImage image = MustDecode(EncodePng(pixels.data(), w, h, channels, level));
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        ASSERT_EQ(image.pixels.size(), static_cast<size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i) {
            const uint8_t* in = &pixels[static_cast<size_t>(i) * channels];
            const uint8_t* out = &image.pixels[static_cast<size_t>(i) * 4];
            const bool grey = channels <= 2;
            // Alpha is the second byte of grey with alpha, the fourth of RGBA, and 255 otherwise.
            // Grey is repeated over the three colours, so the two-channel pixel (40, 200) must
            // decode to 40, 40, 40, 200.
            const uint8_t alpha = channels == 2 ? in[1] : channels == 4 ? in[3] : 255;
            const uint8_t expected[4] = {in[0], grey ? in[0] : in[1], grey ? in[0] : in[2], alpha};
            ASSERT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(expected, expected + 4))
                << "pixel " << i << " channels " << channels;
        }
    }
}

std::string ChannelsName(const ::testing::TestParamInfo<int>& p) {
    const char* names[] = {"Grey", "GreyAndAlpha", "Rgb", "Rgba"};
    // The parameter is the channel count from 1 to 4, so it is shifted by one to index the names.
    return names[p.param - 1];
}

INSTANTIATE_TEST_SUITE_P(Channels, PngRoundTrip, ::testing::Values(1, 2, 3, 4), ChannelsName);

TEST(PngCodecTest, PaletteWithTransparency) {
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    // Covers only the first two of the four palette entries; the others count as opaque. In the
    // rows below, 0x18 is 00 01 10 plus two padding bits, and 0xE4 is 11 10 01 plus two more.
    const Bytes alphas = {0, 128};
    // 3x2 at two bits a pixel: indices 0 1 2 and 3 2 1.
    const Bytes png = MakePng(3, 2, 2, 3, {0, 0x18, 0, 0xE4}, {{"PLTE", palette}, {"tRNS", alphas}});
    const DecodedImage image = MustDecode(png);
    EXPECT_EQ(image.pixels, (Bytes{255, 0,  0,  0,   0, 255, 0,   128, 0, 0,   255, 255,  //
                                   10,  20, 30, 255, 0, 0,   255, 255, 0, 255, 0,   128}));
}

TEST(PngCodecTest, SixteenBitGreyIsScaled) {
    // After the filter byte come three samples of two bytes each. Scaling divides by 257, so
    // 0x8080, which is 32896, gives 128.
    const Bytes png = MakePng(3, 1, 16, 0, {0, 0x00, 0x00, 0xFF, 0xFF, 0x80, 0x80});
    EXPECT_EQ(MustDecode(png).pixels, (Bytes{0, 0, 0, 255, 255, 255, 255, 255, 128, 128, 128, 255}));
}

TEST(PngCodecTest, OneBitGreyWithTransparentValue) {
    // The top four bits of 0xA0 are 1010, so the pixels alternate between white and black. tRNS
    // names grey value 1 at the original depth, which makes the white ones transparent, although
    // they decode to 255.
    const Bytes png = MakePng(4, 1, 1, 0, {0, 0xA0}, {{"tRNS", {0, 1}}});
    EXPECT_EQ(MustDecode(png).pixels,
              (Bytes{255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255}));
}

TEST(PngCodecTest, Interlaced) {
    // A 1x1 picture has its one pixel in the first of the seven passes.
    const Bytes png = MakePng(1, 1, 8, 2, {0, 9, 8, 7}, {}, 1);
    EXPECT_EQ(MustDecode(png).pixels, (Bytes{9, 8, 7, 255}));
}

TEST(PngCodecTest, BytesAfterTheEndAreIgnored) {
    const Bytes pixels = Pattern(4, 4, 3);
    Bytes png = EncodePng(pixels.data(), 4, 4, 3);
    // Added behind the closing IEND chunk, so they belong to no chunk.
    png.insert(png.end(), {1, 2, 3, 4, 5});
    EXPECT_EQ(MustDecode(png).width, 4);
}

// ---- refusals ----

TEST(PngCodecTest, RefusesOversizedPicturesBeforeReadingThem) {
    const Bytes wide = Pattern(8193, 1, 3);
    EXPECT_THAT(FailureOf(EncodePng(wide.data(), 8193, 1, 3)), HasSubstr("8193x1"));
    // A header that claims more than the data could hold: refused before any pixel memory is taken.
    const Bytes row(1 + 8192 * 3, 0);
    EXPECT_THAT(FailureOf(MakePng(8192, 8193, 8, 2, row)), HasSubstr("8192x8193"));
    // This size is within the default limits, so the refusal comes from the data: 8000 rows of
    // 24001 bytes are needed and the stream holds a single row of 24577.
    EXPECT_THAT(FailureOf(MakePng(8000, 8000, 8, 2, row)), HasSubstr("too short"));
    // The largest width and height the format allows; their product does not fit in 32 bits, so a
    // check that multiplied in that size would go wrong.
    EXPECT_THAT(FailureOf(MakePng(0x7FFFFFFF, 0x7FFFFFFF, 8, 6, row)), HasSubstr("larger than"));
}

TEST(PngCodecTest, RefusesByTheGivenLimits) {
    // Width, height and pixel count are separate limits. 80x80 fits the sides but has 6400 pixels,
    // 50x100 has exactly 5000 and passes, and 101x1 has few pixels but is one too wide.
    const PngLimits limits{100, 100, 5000};
    const Bytes square = Pattern(80, 80, 4);
    EXPECT_THAT(FailureOf(EncodePng(square.data(), 80, 80, 4), limits), HasSubstr("5000 pixels"));
    const Bytes tall = Pattern(50, 100, 4);
    EXPECT_EQ(MustDecode(EncodePng(tall.data(), 50, 100, 4), limits).height, 100);
    const Bytes wide = Pattern(101, 1, 4);
    EXPECT_THAT(FailureOf(EncodePng(wide.data(), 101, 1, 4), limits), HasSubstr("larger than 100x100"));
}

TEST(PngCodecTest, RefusesEveryTruncation) {
    const Bytes pixels = Pattern(6, 5, 3);
    const Bytes png = EncodePng(pixels.data(), 6, 5, 3);
    // Starts with an empty input and ends one byte short of the whole file.
    for (size_t n = 0; n < png.size(); ++n) {
        SCOPED_TRACE(n);
        FailureOf(Bytes(png.begin(), png.begin() + n));
    }
}

TEST(PngCodecTest, RefusesEveryFlippedByte) {
    const Bytes pixels = Pattern(6, 5, 4);
    const Bytes png = EncodePng(pixels.data(), 6, 5, 4);
    for (size_t i = 0; i < png.size(); ++i) {
        SCOPED_TRACE(i);
        Bytes bad = png;
        // Flips the lowest bit, so the byte is sure to change. The loop reaches the signature,
        // lengths, types, data and checksums in turn.
        bad[i] ^= 0x01;
        FailureOf(bad);
    }
}

TEST(PngCodecTest, RefusesDamagedDataWithAGoodChecksum) {
    Bytes png = {137, 80, 78, 71, 13, 10, 26, 10};
    Bytes ihdr;
    PutU32(ihdr, 4);
    PutU32(ihdr, 4);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    AddChunk(png, "IHDR", ihdr);
    // AddChunk computes a matching checksum, so the refusal has to come from decompression. The
    // first two bytes are a valid zlib header, and the 0xFF after them announces a block type that
    // deflate reserves.
    AddChunk(png, "IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0x00, 0x12});
    AddChunk(png, "IEND", {});
    FailureOf(png);
    // Too few rows in a sound stream.
    FailureOf(MakePng(2, 3, 8, 2, {0, 1, 2, 3, 4, 5, 6}));
    // A bad filter type.
    FailureOf(MakePng(1, 1, 8, 2, {9, 1, 2, 3}));
    // An impossible header.
    FailureOf(MakePng(2, 2, 3, 2, Bytes(20, 0)));
    // PNG does not allow a width of zero, even though the data here would be long enough.
    FailureOf(MakePng(0, 2, 8, 2, Bytes(20, 0)));
}

TEST(PngCodecTest, RefusesWhatIsNotAPng) {
    EXPECT_THAT(FailureOf({}), HasSubstr("not a PNG"));
    EXPECT_THAT(FailureOf({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}), HasSubstr("not a PNG"));
    DecodedImage image;
    // The error text is optional: a null pointer must still give a plain false.
    EXPECT_FALSE(DecodePng(Bytes{1, 2, 3}, image, nullptr));
}

TEST(PngCodecTest, EncoderRefusesBadArguments) {
    // Twelve bytes cover each of the small sizes below, so each call has just one thing wrong with
    // it: the pointer, the width, the height or the channel count.
    const Bytes pixels(12, 0);
    EXPECT_THROW(EncodePng(nullptr, 1, 1, 3), std::invalid_argument);
    EXPECT_THROW(EncodePng(pixels.data(), 0, 1, 3), std::invalid_argument);
    EXPECT_THROW(EncodePng(pixels.data(), 1, -1, 3), std::invalid_argument);
    EXPECT_THROW(EncodePng(pixels.data(), 1, 1, 5), std::invalid_argument);
    // The arguments are valid in themselves and it is libpng that refuses, hence the different
    // exception type. The refusal has to come before the row is read, because the buffer holds
    // only 12 bytes.
    EXPECT_THROW(EncodePng(pixels.data(), 2000000, 1, 1), std::runtime_error);  // past libpng's width limit
}

}  // namespace
}  // namespace velmora
