// The sprite-pack reader on any bytes: an index it accepts describes sprites inside their boxes and data
// inside the file, and every sprite then reads or fails with a reason, into exactly its pixels.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/content/sprite_pack.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::ScratchDir() / "page.vpk";
    fuzz::WriteFile(file, data, size);
    SpritePack pack;
    std::string error;
    if (!pack.Open(file, &error)) {
        if (error.empty()) fuzz::Broken("a refused pack gave no reason");
        return 0;
    }
    // Open keeps the index only; the names come back out of a second open of the same bytes.
    std::vector<std::string> names;
    for (size_t at = 24, n = 0; n < pack.size() && at + 2 <= size; ++n) {
        size_t len = data[at] | size_t{data[at + 1]} << 8;
        names.emplace_back(reinterpret_cast<const char*>(data + at + 2), std::min(len, size - at - 2));
        at += 2 + len + 4 * 8 + 4 + 8 + 4;
    }
    for (const std::string& name : names) {
        const PackedSprite* s = pack.Find(name);
        if (!s) fuzz::Broken("a sprite of the index is not found: " + name);
        if (s->x < 0 || s->y < 0 || s->w < 0 || s->h < 0 || s->x + s->w > s->boxW || s->y + s->h > s->boxH)
            fuzz::Broken("sprite " + name + ": its trimmed region lies outside its box");
        if (s->offset + s->size > size) fuzz::Broken("sprite " + name + ": its data lies outside the file");
        // Left uninitialised as the cache's buffers are (a sprite can state up to 256 MB), with one byte past
        // the pixels to catch a read that writes more than it should.
        const size_t bytes = s->pixelBytes();
        std::unique_ptr<uint8_t[]> pixels(new uint8_t[bytes + 1]);
        pixels[bytes] = 0xA5;
        std::string why;
        if (!pack.Read(*s, pixels.get(), &why) && why.empty()) fuzz::Broken("a failed read gave no reason");
        if (pixels[bytes] != 0xA5) fuzz::Broken("sprite " + name + ": the read wrote past its pixels");
    }
    return 0;
}
