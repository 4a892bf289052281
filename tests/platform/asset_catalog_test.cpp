// The asset catalog refuses manifests whose numbers do not fit, and the content check reads every atlas
// page the way the game will draw it: damaged pages and damaged pixel data are named with their file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/codecs/png_codec.h"
#include "platform/content/assets.h"
#include "platform/content/sprite_pack.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are written out before a following check reads them. Binary mode keeps newline bytes
// unchanged on Windows.
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A content folder with one 64 x 32 atlas page and its manifest.
struct Atlas {
    testing::TempDir dir;
    fs::path folder = dir.path() / "art" / "atlas";
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64 * 32 * 4, 0);

    Atlas() {
        fs::create_directories(folder);
        // A row is 64 * 4 = 256 bytes, so i / 256 is the row number and shifts the pattern by one
        // per row: row 0 starts with 0, row 1 with 1792 + 1, which is 1 in a byte.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    // The sprites text is pasted into the JSON as it stands, so a test can pass entries with bad
    // numbers or missing fields.
    void Manifest(const std::string& image, const std::string& sprites) const {
        std::ofstream(folder / "page.json")
            << R"({"image": ")" + image + R"(", "width": 64, "height": 32, "sprites": {)" + sprites + "}}";
    }
    std::vector<uint8_t> Png() const { return EncodePng(pixels.data(), 64, 32, 4, 6); }
    std::vector<uint8_t> Pack() const {
        return EncodeSpritePack({{"s/a", 0, 0, 16, 16, pixels.data()}, {"s/b", 16, 0, 16, 16, pixels.data()}},
                                64, 32, 3);
    }
    // Each call loads a new catalog, so files rewritten since the last call are read afresh. A
    // refused manifest throws from LoadFrom; damaged pages come back as lines of text.
    std::vector<std::string> Problems() const {
        AssetCatalog catalog;
        catalog.LoadFrom(dir.path());
        return catalog.CheckPages();
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

struct PageCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedPngPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(DamagedPngPage, IsNamedByTheContentCheck) {
    Atlas atlas;
    atlas.Manifest("page.png", R"("s/a": {"x": 0, "y": 0, "w": 16, "h": 16})");
    std::vector<uint8_t> png = atlas.Png();
    WriteBytes(atlas.folder / "page.png", png);
    // The undamaged page must pass first, so the problem found later can only come from the
    // damage.
    ASSERT_EQ(atlas.Problems(), std::vector<std::string>{});

    GetParam().damage(png);
    WriteBytes(atlas.folder / "page.png", png);
    const std::vector<std::string> problems = atlas.Problems();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    // rfind with position 0 tests for a prefix. The reason after it differs from case to case and
    // is left open.
    EXPECT_EQ(problems[0].rfind("content/art/atlas/page.png: not a picture the game can read: ", 0), 0u)
        << problems[0];
}

std::vector<PageCase> PageCases() {
    // Finds where the letters IDAT start, searching from byte 8, after the PNG signature. It
    // returns a value, so it reports a failure with ADD_FAILURE; the ASSERT macros need a void
    // function.
    auto idat = [](const std::vector<uint8_t>& png) {
        for (size_t i = 8; i + 4 < png.size(); ++i)
            if (std::equal(png.begin() + i, png.begin() + i + 4, "IDAT")) return i;
        ADD_FAILURE() << "no IDAT";
        return size_t{0};
    };
    // The 12 bytes cut off are the whole IEND chunk: length, type and checksum. The pixel flip
    // skips the four letters of IDAT and lands 40 bytes into the compressed data. Byte 18 is the
    // third byte of the width, which starts at 16, so 64 becomes 320 and the header's checksum no
    // longer matches.
    return {
        {"Truncated", [](std::vector<uint8_t>& png) { png.resize(png.size() / 2); }},
        {"EndCutOff", [](std::vector<uint8_t>& png) { png.resize(png.size() - 12); }},
        {"BitFlippedPixels", [idat](std::vector<uint8_t>& png) { png[idat(png) + 4 + 40] ^= 0x10; }},
        {"BitFlippedHeader", [](std::vector<uint8_t>& png) { png[18] ^= 0x01; }},
        {"NotAPng",
         [](std::vector<uint8_t>& png) {
             png.assign({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
         }},
        {"Empty", [](std::vector<uint8_t>& png) { png.clear(); }},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedPngPage, ::testing::ValuesIn(PageCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// A pack's index can be sound while a sprite's pixels are not; the check decompresses every sprite.
TEST(ContentCheck, NamesDamagedPixelDataOfAPack) {
    Atlas atlas;
    atlas.Manifest(
        "page.vpk",
        R"("s/a": {"x": 0, "y": 0, "w": 16, "h": 16}, "s/b": {"x": 16, "y": 0, "w": 16, "h": 16})");
    std::vector<uint8_t> bytes = atlas.Pack();
    WriteBytes(atlas.folder / "page.vpk", bytes);
    ASSERT_EQ(atlas.Problems(), std::vector<std::string>{});

    // The pack is opened here only to learn where the pixels of s/b lie in the file.
    SpritePack pack;
    std::string error;
    ASSERT_TRUE(pack.Open(atlas.folder / "page.vpk", &error)) << error;
    const PackedSprite b = *pack.Find("s/b");
    // One bit changes in the middle of the sprite's data. The index and s/a stay intact, so
    // exactly one problem is expected.
    bytes[b.offset + b.size / 2] ^= 0x20;
    WriteBytes(atlas.folder / "page.vpk", bytes);
    const std::vector<std::string> problems = atlas.Problems();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(problems[0].rfind("content/art/atlas/page.vpk: sprite \"s/b\": ", 0), 0u) << problems[0];
}

// A manifest's rectangle lies on its page and its numbers fit: the catalog refuses it as it loads, naming
// the file and the sprite.
TEST(ContentCheck, ManifestNumbersThatDoNotFitAreRefused) {
    // Each pair holds a sprite's JSON and a part of the expected message. 50 + 16 = 66 passes the
    // width of 64, and 20 + 16 = 36 the height of 32. 4294967297 is 2^32 + 1: cut to 32 bits it
    // would become a harmless 1, so it has to be refused before it is narrowed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"x": -2147483000, "y": 0, "w": 16, "h": 16})",
         "the rectangle -2147483000, 0, 16 x 16 lies outside its 64 x 32 page"},
        {R"({"x": 50, "y": 0, "w": 16, "h": 16})",
         "the rectangle 50, 0, 16 x 16 lies outside its 64 x 32 page"},
        {R"({"x": 0, "y": 20, "w": 16, "h": 16})", "lies outside its 64 x 32 page"},
        {R"({"x": 0, "y": 0, "w": -1, "h": 16})", "lies outside its 64 x 32 page"},
        {R"({"x": 0, "y": 0, "w": 4294967297, "h": 16})", "\"w\" is out of range: 4294967297"},
        {R"({"x": 0, "y": 0, "w": 16})", "missing whole number \"h\""},
    };
    for (const auto& [sprite, fragment] : cases) {
        Atlas atlas;
        // No page.png is written: the refusal has to come from the manifest alone, while it loads.
        atlas.Manifest("page.png", R"("s/a": )" + sprite);
        AssetCatalog catalog;
        try {
            catalog.LoadFrom(atlas.dir.path());
            // ADD_FAILURE records the miss and lets the remaining cases run.
            ADD_FAILURE() << sprite << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("content/art/atlas/page.json: sprites.\"s/a\": ", 0), 0u) << what;
            EXPECT_NE(what.find(fragment), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace velmora
