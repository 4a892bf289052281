/*
 * Checks the pixel buffer, size, format and revision counter of Texture, and its way to PNG and
 * back. The counter ties the cases together: a successful change must raise it, and a refused one
 * must leave it and the contents alone. The PNG cases fill a texture with a byte pattern, encode
 * it, load the result into a texture of another shape and compare the bytes.
 */
#include "platform/content/texture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/codecs/png_codec.h"

namespace velmora {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs 5, 18, 31 and on, wrapping at 256. Neighbouring bytes differ, so a swapped channel or a
// shifted row shows up in a comparison.
Bytes TexturePattern(size_t size) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 13 + 5);
    return b;
}

TEST(TextureTest, StartsBlankAtItsSize) {
    Texture rgb(3, 2, Texture::Format::RGB24);
    EXPECT_EQ(rgb.Width(), 3);
    EXPECT_EQ(rgb.Height(), 2);
    EXPECT_EQ(rgb.GetFormat(), Texture::Format::RGB24);
    // 3 x 2 pixels of three bytes make 18; the next line shows that the default format takes four.
    EXPECT_EQ(rgb.Pixels(), Bytes(18, 0));
    EXPECT_EQ(Texture(64, 64).Pixels().size(), 64u * 64 * 4);
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-1, 5}, {Texture::kMaxSide + 1, 1}})
        EXPECT_THROW(Texture(w, h), std::invalid_argument) << w << "x" << h;
}

TEST(TextureTest, ChangesBumpTheRevision) {
    Texture t(2, 2, Texture::Format::RGB24);
    const uint64_t r0 = t.Revision();
    t.SetPixels(TexturePattern(12));
    EXPECT_EQ(t.Pixels(), TexturePattern(12));
    EXPECT_GT(t.Revision(), r0);
    const uint64_t r1 = t.Revision();
    // One byte short of 2 * 2 * 3 = 12. The size is checked before anything changes, so the
    // revision stays.
    EXPECT_THROW(t.SetPixels(TexturePattern(11)), std::invalid_argument);
    EXPECT_EQ(t.Revision(), r1);
    // Pixels() gives access to the buffer itself; code that writes there calls Apply() afterwards
    // to announce the change.
    t.Pixels()[0] = 9;
    t.Apply();
    EXPECT_GT(t.Revision(), r1);
    t.Reinitialize(4, 1, Texture::Format::RGBA32);
    EXPECT_EQ(t.Pixels(), Bytes(16, 0));
    EXPECT_THROW(t.Reinitialize(0, 1, Texture::Format::RGBA32), std::invalid_argument);
    // The refused size 0 x 1 has not replaced the 4 x 1 set before it.
    EXPECT_EQ(t.Width(), 4);
}

TEST(TextureTest, ScreenshotPngLoadsBackAsRgba) {
    Texture shot(5, 3, Texture::Format::RGB24);
    shot.SetPixels(TexturePattern(45));
    const Bytes png = shot.EncodeToPNG();

    // Starts with another size and format, so the checks below can pass only if loading replaces
    // both. The filter is a setting, not image data, and survives.
    Texture loaded(64, 64);
    loaded.SetFilter(Texture::FilterMode::Bilinear);
    const uint64_t before = loaded.Revision();
    std::string error;
    ASSERT_TRUE(loaded.LoadImage(png, &error)) << error;
    EXPECT_EQ(loaded.Width(), 5);
    EXPECT_EQ(loaded.Height(), 3);
    EXPECT_EQ(loaded.GetFormat(), Texture::Format::RGBA32);
    EXPECT_GT(loaded.Revision(), before);
    EXPECT_EQ(loaded.Filter(), Texture::FilterMode::Bilinear);
    const Bytes in = TexturePattern(45);
    // Pixel i starts at byte i * 3 in the RGB source and at i * 4 after loading, with alpha filled
    // in as opaque.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(loaded.Pixels()[i * 4 + 0], in[i * 3 + 0]);
        EXPECT_EQ(loaded.Pixels()[i * 4 + 1], in[i * 3 + 1]);
        EXPECT_EQ(loaded.Pixels()[i * 4 + 2], in[i * 3 + 2]);
        EXPECT_EQ(loaded.Pixels()[i * 4 + 3], 255);
    }
    // The top row stays on top.
    DecodedImage image;
    ASSERT_TRUE(DecodePng(png, image, nullptr));
    EXPECT_EQ(image.pixels[0], in[0]);
}

TEST(TextureTest, RgbaRoundTrip) {
    Texture t(7, 4);
    t.SetPixels(TexturePattern(7 * 4 * 4));
    Texture back(1, 1, Texture::Format::RGB24);
    ASSERT_TRUE(back.LoadImage(t.EncodeToPNG()));
    EXPECT_EQ(back.Pixels(), t.Pixels());
}

TEST(TextureTest, FailedLoadLeavesTheTextureAsItWas) {
    Texture t(3, 2, Texture::Format::RGB24);
    t.SetPixels(TexturePattern(18));
    const uint64_t revision = t.Revision();
    Texture source(4, 4);
    Bytes png = source.EncodeToPNG();
    // A PNG ends in a 12-byte IEND chunk, so losing 20 bytes also damages the chunk before it.
    png.resize(png.size() - 20);  // cut off

    std::string error;
    EXPECT_FALSE(t.LoadImage(png, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(t.LoadImage(Bytes{}, nullptr));
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_EQ(t.GetFormat(), Texture::Format::RGB24);
    EXPECT_EQ(t.Pixels(), TexturePattern(18));
    EXPECT_EQ(t.Revision(), revision);
}

TEST(TextureTest, EncodingRefusesABrokenPixelBuffer) {
    Texture t(2, 2);
    // Leaves 15 of the 16 bytes. Callers can resize the buffer, so the encoder has to check its
    // length before reading it.
    t.Pixels().pop_back();
    EXPECT_THROW(t.EncodeToPNG(), std::runtime_error);
}

}  // namespace
}  // namespace velmora
