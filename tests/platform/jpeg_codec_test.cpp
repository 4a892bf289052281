// JPEG decoding for downloaded pictures: colour, grey and progressive files, and the files it refuses.
#include "platform/codecs/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/content/texture.h"
#include "support/test_pictures.h"

namespace velmora {
namespace {

bool Near(uint8_t a, uint8_t b) {
    return std::abs(int{a} - int{b}) <= 6;  // JPEG is lossy
}

TEST(JpegCodec, DecodesColourGreyAndProgressivePicturesIntoOpaqueRgba) {
    struct Case {
        bool grey, progressive;
        uint8_t r, g, b;
    };
    for (Case c : {Case{false, false, 200, 40, 90}, Case{true, false, 120, 120, 120},
                   Case{false, true, 30, 160, 220}}) {
        auto file = testing::SolidJpeg(37, 21, c.r, c.g, c.b, c.grey, c.progressive);
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(DecodeJpeg(file, img, &error)) << error;
        EXPECT_EQ(img.width, 37);
        EXPECT_EQ(img.height, 21);
        ASSERT_EQ(img.pixels.size(), 37u * 21 * 4);
        size_t mid = (10 * 37 + 18) * 4;
        EXPECT_TRUE(Near(img.pixels[mid], c.r) && Near(img.pixels[mid + 1], c.g) &&
                    Near(img.pixels[mid + 2], c.b))
            << int{img.pixels[mid]} << " " << int{img.pixels[mid + 1]} << " " << int{img.pixels[mid + 2]};
        EXPECT_EQ(img.pixels[mid + 3], 255);
    }
}

TEST(JpegCodec, RefusesDamagedTruncatedAndOversizedPicturesLeavingTheOutputAlone) {
    auto good = testing::SolidJpeg(16, 16, 10, 20, 30);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37};
    auto wide = testing::SolidJpeg(8193, 1, 1, 2, 3, true);  // above the engine's 8192 a side
    // libjpeg steps over a progressive picture's missing scans with a warning and gives its coarse start.
    auto progressive = testing::SolidJpeg(64, 64, 200, 40, 90, false, true);
    std::vector<uint8_t> truncatedScans(progressive.begin(),
                                        progressive.begin() + static_cast<long>(progressive.size() * 3 / 4));
    for (auto* bytes : {&truncated, &garbage, &wide, &truncatedScans}) {
        DecodedImage img;
        img.width = 7;
        std::string error;
        EXPECT_FALSE(DecodeJpeg(*bytes, img, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(img.width, 7);
        EXPECT_TRUE(img.pixels.empty());
    }
    // A texture takes either format, by the file's first bytes.
    Texture t(1, 1);
    EXPECT_TRUE(t.LoadImage(good));
    EXPECT_EQ(t.Width(), 16);
    EXPECT_TRUE(t.LoadImage(testing::SolidPng(5, 4, 1, 2, 3)));
    EXPECT_EQ(t.Width(), 5);
    EXPECT_FALSE(t.LoadImage(truncated));
    EXPECT_EQ(t.Width(), 5);
}

}  // namespace
}  // namespace velmora
