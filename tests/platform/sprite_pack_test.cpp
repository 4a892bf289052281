// Sprite packs: what the atlas tool writes comes back pixel for pixel, trimmed; a damaged file is refused
// with the place named, and a damaged sprite fails alone.
#include "platform/content/sprite_pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/content/assets.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using testing::TempDir;

// An RGBA canvas of four bytes per pixel, row after row from the top. It starts filled with zeros,
// so every pixel a test does not set has alpha 0 and counts as invisible when the sprite is
// trimmed.
struct Pixels {
    int w, h;
    std::vector<uint8_t> rgba;
    Pixels(int w_, int h_) : w(w_), h(h_), rgba(static_cast<size_t>(w_) * h_ * 4, 0) {}
    // The coordinates must lie inside the canvas. In the 6 wide ring, (2, 1) starts at byte (1 * 6
    // + 2) * 4 = 32.
    void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
};

// Alpha goes into the top byte, then red, green and blue, the form TrimSprite and Read give pixels
// in: (10, 20, 30, 128) becomes 0x800A141E.
uint32_t Argb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

// "ring": 6 x 5 with a half-transparent pixel at (2, 1) and an opaque one at (4, 3); "full": 3 x 2 opaque;
// "blank": nothing visible.
struct Packs : ::testing::Test {
    TempDir dir;
    Pixels ring{6, 5}, full{3, 2}, blank{4, 4};
    // Built from pointers into the three canvases above, so those must live as long as the list
    // and must not be resized.
    std::vector<SpriteToPack> sprites;

    void SetUp() override {
        ring.Set(2, 1, 10, 20, 30, 128);
        ring.Set(4, 3, 200, 100, 50, 255);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) full.Set(x, y, 1, 2, static_cast<uint8_t>(x + y), 255);
        sprites = {{"g/ring", 10, 20, ring.w, ring.h, ring.rgba.data()},
                   {"g/full", 0, 0, full.w, full.h, full.rgba.data()},
                   {"g/blank", 30, 0, blank.w, blank.h, blank.rgba.data()}};
    }
    // Each call rewrites the same file, and the truncation drops the tail of a longer earlier one.
    // The stream is a temporary that closes at the end of its statement, so all bytes are on disk
    // before the path is returned.
    std::filesystem::path Write(const std::vector<uint8_t>& bytes) {
        auto file = dir.path() / "page.vpk";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
};

TEST_F(Packs, SpritesComeBackTrimmedWithTheirBoxAndPixels) {
    SpritePack pack;
    std::string error;
    ASSERT_TRUE(pack.Open(Write(EncodeSpritePack(sprites, 64, 32, 3)), &error)) << error;
    EXPECT_EQ(pack.size(), 3u);
    EXPECT_EQ(pack.pageWidth(), 64);
    EXPECT_EQ(pack.pageHeight(), 32);
    EXPECT_EQ(pack.Find("g/none"), nullptr);

    const PackedSprite* r = pack.Find("g/ring");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ((std::vector<int>{r->boxX, r->boxY, r->boxW, r->boxH}), (std::vector<int>{10, 20, 6, 5}));
    // The visible pixels (2, 1) and (4, 3) span columns 2 to 4 and rows 1 to 3, which gives a 3 x
    // 3 trim. Its corner is counted from the sprite's own box, not from the page.
    EXPECT_EQ((std::vector<int>{r->x, r->y, r->w, r->h}), (std::vector<int>{2, 1, 3, 3}));
    EXPECT_FALSE(r->opaque);
    // Read fills a buffer that the caller has sized, four bytes for each pixel of the trim and not
    // of the box: here 9 pixels instead of 30.
    std::vector<uint32_t> px(static_cast<size_t>(r->w) * r->h);
    ASSERT_TRUE(pack.Read(*r, reinterpret_cast<uint8_t*>(px.data()), &error)) << error;
    EXPECT_EQ(px, TrimSprite(ring.rgba.data(), ring.w, ring.h).argb);
    EXPECT_EQ(px[0], Argb(10, 20, 30, 128));
    // Canvas pixel (4, 3) sits at (2, 2) inside the trim, so its index is 2 * 3 + 2 = 8, the last
    // one.
    EXPECT_EQ(px[8], Argb(200, 100, 50, 255));
    // A transparent pixel beside a visible one takes its colour, so edges do not darken when filtered.
    EXPECT_EQ(px[1], Argb(10, 20, 30, 0));

    const PackedSprite* f = pack.Find("g/full");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->opaque);
    EXPECT_EQ(f->w * f->h, 6);

    const PackedSprite* b = pack.Find("g/blank");
    ASSERT_NE(b, nullptr);
    // A sprite with nothing visible stays in the index, with an empty trim. It has no bytes to
    // deliver, which is why Read accepts a null buffer for it.
    EXPECT_EQ(b->w, 0);
    EXPECT_EQ(b->pixelBytes(), 0u);
    EXPECT_TRUE(pack.Read(*b, nullptr, &error));
}

TEST_F(Packs, OutputDependsOnlyOnTheInput) {
    // Just the last argument differs, and it must leave no trace in the bytes.
    EXPECT_EQ(EncodeSpritePack(sprites, 64, 32, 3, 1), EncodeSpritePack(sprites, 64, 32, 3, 4));
}

// One way to break a good file: apply edits the bytes in place, and the refusal must contain
// message.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* message;  // part of the error
};

TEST_F(Packs, DamagedFilesAreRefusedNamingThePlace) {
    // Offsets: the header is 24 bytes, then the first index entry: u16 name length, the name "g/ring".
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        // Lowest byte first, the order the file stores its numbers in: 2 becomes 02 00 00 00.
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // This comes to byte 48. The term 6 is the length of "g/ring", so renaming or reordering the
    // first sprite moves this offset and the next one.
    const size_t trimOf0 = 24 + 2 + 6 + 16;  // trim x of entry 0
    const size_t offsetOf0 = trimOf0 + 16 + 4;
    // Some edits work by a narrow margin. Trim x 5 plus the trim width 3 ends at 8, beyond the box
    // width 6. A count of 4 over three written sprites makes entry 3, counted from 0, the first
    // that cannot be read. Cutting 10 bytes off the end leaves the index whole but the pixel data
    // short.
    const Damage cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "shorter than a header"},
        {"not a pack", [](auto& b) { b[0] = 'P'; }, "not a sprite pack"},
        {"later version", [&](auto& b) { put32(b, 4, 2); }, "version 2"},
        {"index past the end", [&](auto& b) { put32(b, 20, 1u << 20); }, "larger than the file"},
        {"more sprites than the index holds", [&](auto& b) { put32(b, 16, 4); }, "index entry 3"},
        {"trim outside the box", [&](auto& b) { put32(b, trimOf0, 5); }, "index entry 0 (\"g/ring\")"},
        {"data outside the file", [&](auto& b) { put32(b, offsetOf0, 1u << 30); }, "outside the file"},
        {"cut short", [](auto& b) { b.resize(b.size() - 10); }, "outside the file"},
    };
    const std::vector<uint8_t> good = EncodeSpritePack(sprites, 64, 32, 3);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one damage never hides behind another.
        std::vector<uint8_t> bytes = good;
        c.apply(bytes);
        SpritePack pack;
        std::string error;
        EXPECT_FALSE(pack.Open(Write(bytes), &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A refused file leaves no partly read index behind.
        EXPECT_EQ(pack.size(), 0u);
    }
    SpritePack missing;
    std::string error;
    EXPECT_FALSE(missing.Open(dir.path() / "none.vpk", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(Packs, DamagedPixelsFailThatSpriteAlone) {
    std::vector<uint8_t> bytes = EncodeSpritePack(sprites, 64, 32, 3);
    SpritePack pack;
    std::string error;
    ASSERT_TRUE(pack.Open(Write(bytes), &error)) << error;
    // Copied by value, because the second Open reads the index anew and this entry is still needed
    // after it.
    const PackedSprite ring = *pack.Find("g/ring");
    // The offset counts from the start of the file, so it indexes the bytes directly. XOR with a
    // nonzero value is sure to change the byte. Open still succeeds afterwards, since damage to
    // pixels comes to light only in Read.
    bytes[ring.offset + ring.size - 2] ^= 0x5A;  // inside the frame's checksum
    ASSERT_TRUE(pack.Open(Write(bytes), &error)) << error;
    std::vector<uint8_t> out(ring.pixelBytes());
    EXPECT_FALSE(pack.Read(*pack.Find("g/ring"), out.data(), &error));
    EXPECT_NE(error.find("g/ring"), std::string::npos) << error;
    const PackedSprite* full = pack.Find("g/full");
    std::vector<uint8_t> ok(full->pixelBytes());
    EXPECT_TRUE(pack.Read(*full, ok.data(), &error)) << error;
}

// The content check reads every page against its manifest.
TEST_F(Packs, CatalogCheckNamesPagesThatDoNotHoldTheirManifestsSprites) {
    auto atlas = dir.path() / "art" / "atlas";
    std::filesystem::create_directories(atlas);
    auto bytes = EncodeSpritePack(sprites, 64, 32, 3);
    std::ofstream(atlas / "good.vpk", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The ring agrees with the pack, "g/full" claims width 4 where the pack has 3, and "g/gone" is
    // not in the pack. The pack's "g/blank" is absent here, and that is not reported as a problem.
    std::ofstream(atlas / "good.json") << R"({"image": "good.vpk", "width": 64, "height": 32, "sprites": {
        "g/ring": {"x": 10, "y": 20, "w": 6, "h": 5}, "g/full": {"x": 0, "y": 0, "w": 4, "h": 2},
        "g/gone": {"x": 0, "y": 0, "w": 1, "h": 1}}})";
    // Ten bytes are fewer than the 24 of a header, so the page fails as a whole.
    std::ofstream(atlas / "bad.vpk") << "not a pack";
    std::ofstream(atlas / "bad.json")
        << R"({"image": "bad.vpk", "sprites": {"b/x": {"x": 0, "y": 0, "w": 1, "h": 1}}})";
    AssetCatalog catalog;
    catalog.LoadFrom(dir.path());
    std::vector<std::string> problems = catalog.CheckPages();
    std::string all;
    for (auto& p : problems) all += p + "\n";
    // Two problems come from the good page and one from the bad page, which adds no second one for
    // its sprite "b/x".
    ASSERT_EQ(problems.size(), 3u) << all;
    EXPECT_NE(all.find("content/art/atlas/bad.vpk: header"), std::string::npos) << all;
    EXPECT_NE(all.find("content/art/atlas/good.vpk: sprite \"g/full\" is 3 x 2, its manifest says 4 x 2"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("content/art/atlas/good.vpk: no sprite \"g/gone\""), std::string::npos) << all;
}

}  // namespace
}  // namespace velmora
