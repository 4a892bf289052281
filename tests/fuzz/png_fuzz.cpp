// The PNG decoder and the atlas page reader on any bytes.
//
// The decoder: a picture it accepts has the pixels its size says, and encoding and decoding it again gives
// the same pixels. The page reader: the same bytes as an atlas page, cut into sprites inside the page,
// across its edges and outside it, read and uploaded by a sprite cache as the game's renderer does.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "backends/sdl/sprite_cache.h"
#include "fuzz_support.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/assets.h"

using namespace velmora;

namespace {

void Decode(std::span<const uint8_t> bytes) {
    DecodedImage img;
    std::string error;
    if (!DecodePng(bytes, img, &error)) {
        if (error.empty()) fuzz::Broken("a refused picture gave no reason");
        return;
    }
    if (img.width <= 0 || img.height <= 0 ||
        img.pixels.size() != static_cast<size_t>(img.width) * img.height * 4)
        fuzz::Broken("the decoded size does not match its pixels");
    std::vector<uint8_t> again = EncodePng(img.pixels.data(), img.width, img.height, 4);
    DecodedImage back;
    if (!DecodePng(again, back, &error)) fuzz::Broken("its own encoding is refused: " + error);
    if (back.width != img.width || back.height != img.height || back.pixels != img.pixels)
        fuzz::Broken("encoded and decoded again, the pixels changed");
}

void ReadAsPage(const uint8_t* data, size_t size) {
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) fuzz::Broken(std::string("no software renderer: ") + SDL_GetError());
    const std::filesystem::path content = fuzz::ScratchDir() / "content";
    std::filesystem::create_directories(content / "art");
    fuzz::WriteFile(content / "art" / "page.png", data, size);

    // The page's size as its header states it (bytes 16 to 23, big-endian); a small one when it states none.
    auto be32 = [&](size_t at) -> int64_t {
        if (size < at + 4) return 0;
        return int64_t{data[at]} << 24 | int64_t{data[at + 1]} << 16 | int64_t{data[at + 2]} << 8 |
               data[at + 3];
    };
    int w = static_cast<int>(std::clamp<int64_t>(be32(16), 1, 8192));
    int h = static_cast<int>(std::clamp<int64_t>(be32(20), 1, 8192));
    // Rectangles as manifests give them, around the page. Rectangles far outside any page (near the int
    // limits) are the content check's to refuse and are not made here.
    const int rects[][4] = {
        {0, 0, w, h},                              // the whole page
        {w / 4, h / 4, (w + 1) / 2, (h + 1) / 2},  // inside
        {w - 3, h - 3, 7, 7},                      // across the far corner
        {-2, -2, 5, 5},                            // across the near corner
        {w + 10, 0, 4, 4},                         // outside
        {0, h - 1, w, 1},                          // the last row
    };
    std::vector<SpriteAsset> sprites;
    for (auto& r : rects)
        sprites.push_back(
            {"s" + std::to_string(sprites.size()), "art/page.png", r[0], r[1], r[2], r[3], w, h});

    SpriteCache::Limits limits;
    limits.workers = 0;  // the page is read on this thread, so one input is one read
    SpriteCache cache(renderer, content, limits);
    std::vector<const SpriteAsset*> all;
    for (auto& s : sprites) all.push_back(&s);
    cache.Prefetch(all, {}, 1);
    for (auto& s : sprites) {
        const SpriteCache::Ready* ready = cache.Get(s, 1);
        if (ready && !ready->empty && (ready->w <= 0 || ready->h <= 0 || ready->w > s.w || ready->h > s.h))
            fuzz::Broken("sprite " + s.name + ": its trimmed pixels do not fit its rectangle");
    }
    cache.EndFrame(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietStandardError();
    Decode({data, size});
    ReadAsPage(data, size);
    return 0;
}
