// Sprites at half their size for a window that shows the canvas at half its pixels or less.
#include "backends/sdl/half_size.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backends/sdl/sprite_cache.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/assets.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

constexpr uint32_t Px(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

TEST(HalveArgb, EachPixelIsTheMeanOfItsBlockWeighedByAlpha) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint32_t> in;
        std::vector<uint32_t> want;
    } cases[] = {
        {"an opaque block",
         2,
         2,
         {Px(255, 0, 0, 0), Px(255, 200, 100, 40), Px(255, 100, 100, 100), Px(255, 100, 0, 60)},
         {Px(255, 100, 50, 50)}},
        // The transparent pixels' colour would darken the edge if it were counted.
        {"an edge: half the block transparent black",
         2,
         2,
         {Px(255, 240, 120, 60), Px(0, 0, 0, 0), Px(255, 240, 120, 60), Px(0, 0, 0, 0)},
         {Px(128, 240, 120, 60)}},
        {"nothing visible keeps the plain mean",
         2,
         2,
         {Px(0, 200, 0, 0), Px(0, 0, 0, 0), Px(0, 200, 0, 0), Px(0, 0, 0, 0)},
         {Px(0, 100, 0, 0)}},
        // 3 x 3: the last column and row stand for a block of their own, repeated.
        {"odd sizes repeat the last row and column",
         3,
         3,
         {Px(255, 0, 0, 0), Px(255, 0, 0, 0), Px(255, 90, 0, 0),     //
          Px(255, 0, 0, 0), Px(255, 0, 0, 0), Px(255, 90, 0, 0),     //
          Px(255, 0, 0, 30), Px(255, 0, 0, 30), Px(255, 0, 50, 0)},  //
         {Px(255, 0, 0, 0), Px(255, 90, 0, 0), Px(255, 0, 0, 30), Px(255, 0, 50, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> out;
        HalveArgb(c.in.data(), c.w, c.h, out);
        ASSERT_EQ(out.size(), c.want.size());
        for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], c.want[i]) << "pixel " << i;
    }
}

// A 64 x 32 page: the left half red, the right half blue, one sprite over all of it.
struct HalvedPage {
    testing::TempDir temp;
    std::filesystem::path dir = temp.path();
    SpriteAsset sprite{"t/two", "page.png", 0, 0, 64, 32, 64, 32};
    HalvedPage() {
        std::vector<uint8_t> rgba(64 * 32 * 4);
        for (int i = 0; i < 64 * 32; ++i) {
            const bool left = i % 64 < 32;
            rgba[i * 4] = left ? 255 : 0;
            rgba[i * 4 + 2] = left ? 0 : 255;
            rgba[i * 4 + 3] = 255;
        }
        auto png = EncodePng(rgba.data(), 64, 32, 4, 1);
        std::ofstream(dir / "page.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

TEST(SpriteCacheHalved, TexturesAreMadeAtHalfSizeAndFullAgainWhenTheWindowGrows) {
    HalvedPage page;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        SpriteCache::Limits limits;
        for (int workers : {0, 2}) {  // read on the drawing thread, or by a worker
            SCOPED_TRACE(workers);
            limits.workers = workers;
            SpriteCache cache(renderer, page.dir, limits);
            uint64_t frame = 1;
            auto size = [&](int& w, int& h) {
                const SpriteCache::Ready* r = cache.Get(page.sprite, frame++);
                ASSERT_TRUE(r && r->texture);
                // The sprite keeps its own region: it is drawn where it always was.
                EXPECT_EQ(r->w, 64);
                EXPECT_EQ(r->h, 32);
                SDL_QueryTexture(r->texture, nullptr, nullptr, &w, &h);
                // The halved texture's pixels are the sprite's colours, red left, blue right.
                void* px = nullptr;
                int pitch = 0;
                ASSERT_EQ(SDL_LockTexture(r->texture, nullptr, &px, &pitch), 0);
                const auto* row = static_cast<const uint32_t*>(px);
                EXPECT_EQ(row[0], 0xFFFF0000u);
                EXPECT_EQ(row[w - 1], 0xFF0000FFu);
                SDL_UnlockTexture(r->texture);
            };
            int w = 0, h = 0;
            size(w, h);
            EXPECT_EQ(w, 64);
            cache.SetHalved(true);
            if (workers) cache.Prefetch({&page.sprite}, {}, frame);  // read ahead: halved on the worker
            size(w, h);
            EXPECT_EQ(w, 32);
            EXPECT_EQ(h, 16);
            cache.SetHalved(false);
            size(w, h);
            EXPECT_EQ(w, 64);
            EXPECT_EQ(h, 32);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace velmora
