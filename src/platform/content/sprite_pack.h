#pragma once
// Sprite packs: the game's atlas pages in a form that is quick to read. Every sprite is stored on its own,
// already trimmed to its visible pixels, as 32-bit ARGB words compressed with zstd, so a scene reads only
// the sprites it shows and each one decompresses at gigabytes a second (a PNG page of the same art takes
// about 50 ms to decode whole).
//
// Layout, all numbers little-endian:
//   header   "VSPK", u32 version (1), u32 page width, u32 page height, u32 sprite count, u32 index bytes
//   index    per sprite: u16 name length, the name (UTF-8), i32 box x, y, w, h (the sprite's rectangle on
//            the page, as its manifest gives it), i32 trim x, y, w, h (the visible pixels inside the box;
//            w = 0 when nothing is visible), u32 flags (1: every visible pixel is opaque), u64 data offset
//            from the start of the file, u32 data size
//   data     one zstd frame per sprite, trim w * trim h * 4 bytes when decompressed
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A sprite's pixels reduced to their visible part. Fully transparent pixels next to visible ones take
// their neighbour's colour, so filtering at the edges does not darken them.
struct TrimmedSprite {
    int x = 0, y = 0, w = 0, h = 0;  // inside the untrimmed sprite; w = h = 0 when nothing is visible
    bool opaque = false;             // every pixel of the region is fully opaque
    std::vector<uint32_t> argb;      // w * h words, 0xAARRGGBB, top row first
};
// rgba: width * height * 4 bytes, 8-bit RGBA, top row first.
TrimmedSprite TrimSprite(const uint8_t* rgba, int width, int height);

// Trims in place: the block holds width * height RGBA pixels and afterwards the trimmed region's ARGB
// words from its start (each pixel moves only towards the start, after it has been read). Returns the
// region; argb stays empty.
TrimmedSprite TrimSpriteInPlace(uint8_t* rgba, int width, int height);

struct PackedSprite {
    std::string name;
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    int x = 0, y = 0, w = 0, h = 0;  // trimmed region inside the box
    bool opaque = false;
    uint64_t offset = 0;
    uint32_t size = 0;
    size_t pixelBytes() const { return static_cast<size_t>(w) * h * 4; }
};

// The index of one pack file; the pixels are read from the file when asked for.
class SpritePack {
  public:
    // Reads the header and index. False, with the reason (naming the file and the place) in *error, for a
    // file that is missing, not a pack, or whose index does not fit the file.
    bool Open(const std::filesystem::path& file, std::string* error);
    const PackedSprite* Find(std::string_view name) const;
    int pageWidth() const { return pageW_; }
    int pageHeight() const { return pageH_; }
    size_t size() const { return sprites_.size(); }
    const std::filesystem::path& file() const { return file_; }

    // Decompresses one sprite's ARGB words into out, which holds sprite.pixelBytes() bytes. False, with the
    // reason, when the data is damaged or does not hold exactly that many bytes. Safe to call from several
    // threads at once.
    bool Read(const PackedSprite& sprite, uint8_t* out, std::string* error) const;

  private:
    std::filesystem::path file_;
    uint64_t fileSize_ = 0;
    int pageW_ = 0, pageH_ = 0;
    std::map<std::string, PackedSprite, std::less<>> sprites_;
};

// One sprite for the writer: its name, its rectangle on the page and its pixels.
struct SpriteToPack {
    std::string name;
    int boxX = 0, boxY = 0;
    int width = 0, height = 0;
    const uint8_t* rgba = nullptr;  // width * height * 4 bytes, 8-bit RGBA
};
// The pack file's bytes. The output depends only on the input (fixed settings, sprites in the order
// given). level: zstd's, 1 (fast) to 19 (small); decompression is equally fast at every level. threads:
// sprites compressed at once. Throws std::runtime_error when compression fails.
std::vector<uint8_t> EncodeSpritePack(const std::vector<SpriteToPack>& sprites, int pageWidth, int pageHeight,
                                      int level = 19, int threads = 1);

}  // namespace velmora
