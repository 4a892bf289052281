// The off-screen renderer: SDL's software renderer on a surface, no video system. Pictures are checked by
// the colours of a few pixels.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define VELMORA_LEAK_CHECK 1
#endif

#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_renderer.h"
#include "backends/sdl/text_cache.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/assets.h"
#include "platform/content/sprite_pack.h"
#include "platform/content/texture.h"
#include "platform/object/scene_drawer.h"
#include "platform/ui/image.h"
#include "support/sprite_pixels.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using testing::TempDir;

struct Rgb {
    int r, g, b;
};

Rgb At(const Texture& t, int x, int y) {
    const uint8_t* p = t.Pixels().data() + (static_cast<size_t>(y) * t.Width() + x) * 3;
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

void WritePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba) {
    std::filesystem::create_directories(file.parent_path());
    auto png = EncodePng(rgba.data(), w, h, 4, 1);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

// Interlaced pages are rare and read whole, on a path of their own; EncodePng writes none.
void WriteInterlacedPng(const std::filesystem::path& file, int w, int h, std::vector<uint8_t> rgba) {
    std::filesystem::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows;
    for (int y = 0; y < h; ++y) rows.push_back(rgba.data() + static_cast<size_t>(y) * w * 4);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

void WritePack(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba,
               const std::vector<SpriteAsset*>& sprites) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<std::vector<uint8_t>> cuts;
    std::vector<SpriteToPack> in;
    for (const SpriteAsset* a : sprites) {
        auto& c = cuts.emplace_back();
        for (int y = a->y; y < a->y + a->h; ++y)
            c.insert(c.end(), rgba.begin() + (y * w + a->x) * 4, rgba.begin() + (y * w + a->x + a->w) * 4);
    }
    for (size_t i = 0; i < sprites.size(); ++i)
        in.push_back(
            {sprites[i]->name, sprites[i]->x, sprites[i]->y, sprites[i]->w, sprites[i]->h, cuts[i].data()});
    auto bytes = EncodeSpritePack(in, w, h, 3);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A 4 x 2 page: "solid" is the left 2 x 2 (opaque red), "edge" the right 2 x 2, whose left column is
// transparent and right column opaque green. The page is a PNG picture, or a sprite pack for the tests
// that run over both.
struct Offscreen : ::testing::Test {
    TempDir content;
    SpriteAsset solid, edge;
    SpriteAsset lost{"t/lost", "art/atlas/missing.png", 0, 0, 2, 2, 2, 2};
    std::unique_ptr<SdlRenderer> r;
    Texture shot{1, 1, Texture::Format::RGB24};
    const Color blue{0, 0, 1, 1};

    virtual std::string PageFile() const { return "art/atlas/page.png"; }
    void SetUp() override {
        solid = {"t/solid", PageFile(), 0, 0, 2, 2, 4, 2};
        edge = {"t/edge", PageFile(), 2, 0, 2, 2, 4, 2};
        std::vector<uint8_t> px(4 * 2 * 4, 0);
        auto set = [&](int x, int y, uint8_t R, uint8_t G, uint8_t B, uint8_t A) {
            uint8_t* p = &px[(y * 4 + x) * 4];
            p[0] = R, p[1] = G, p[2] = B, p[3] = A;
        };
        for (int y = 0; y < 2; ++y) {
            set(0, y, 255, 0, 0, 255);
            set(1, y, 255, 0, 0, 255);
            set(3, y, 0, 255, 0, 255);
        }
        if (PageFile().ends_with(".vpk"))
            WritePack(content.path() / PageFile(), 4, 2, px, {&solid, &edge});
        else
            WritePng(content.path() / PageFile(), 4, 2, px);
        std::string error;
        r = MakeOffscreenRenderer(100, 200, content.path(), &error);
        ASSERT_TRUE(r) << error;
    }
    const Texture& Capture() {
        EXPECT_TRUE(r->CaptureFrame(shot));
        return shot;
    }
    // Draws `frame` three times (the second bakes its copies, the third draws from them) and counts the
    // pixels of the third that differ from the first's by more than `tolerance`. Capture() holds the third.
    void CountBakedAgainstFirst(const std::function<void()>& frame, int tolerance, int& differ) {
        Texture first(1, 1, Texture::Format::RGB24);
        frame();
        ASSERT_TRUE(r->CaptureFrame(first));
        frame();
        frame();
        EXPECT_GT(r->bakedBytes(), 0u);
        const Texture& later = Capture();
        differ = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x)
                if (!Near(At(later, x, y), At(first, x, y), tolerance)) ++differ;
    }
};

// The sprite tests run over both kinds of page.
struct OffscreenPages : Offscreen, ::testing::WithParamInterface<const char*> {
    std::string PageFile() const override { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Pages, OffscreenPages, ::testing::Values("art/atlas/page.png", "art/atlas/page.vpk"),
                         [](const auto& page) {
                             return std::string(page.param).ends_with(".png") ? "Png" : "Pack";
                         });

TEST_F(Offscreen, DrawsWithoutAnyVideoSystemAndCapturesTopRowFirst) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    r->BeginFrame(blue);
    r->DrawRect({0, 0, 100, 10}, {1, 1, 0, 1});
    r->EndFrame();
    const Texture& t = Capture();
    ASSERT_EQ(t.Width(), 100);
    ASSERT_EQ(t.Height(), 200);
    EXPECT_EQ(t.GetFormat(), Texture::Format::RGB24);
    EXPECT_TRUE(Near(At(t, 50, 5), {255, 255, 0}));
    EXPECT_TRUE(Near(At(t, 50, 15), {0, 0, 255}));
}

TEST_P(OffscreenPages, SpritesAreScaledTintedAndBlended) {
    r->BeginFrame(blue);
    r->DrawSprite(solid, {10, 10, 20, 20}, {1, 1, 1, 1});
    r->DrawSprite(solid, {40, 10, 20, 20}, {0.5f, 1, 1, 1});
    r->DrawSprite(solid, {10, 40, 20, 20}, {1, 1, 1, 0.5f});
    r->EndFrame();
    const Texture& t = Capture();
    EXPECT_TRUE(Near(At(t, 20, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(At(t, 9, 20), {0, 0, 255}));
    EXPECT_TRUE(Near(At(t, 31, 20), {0, 0, 255}));
    EXPECT_TRUE(Near(At(t, 50, 20), {128, 0, 0}));
    EXPECT_TRUE(Near(At(t, 20, 50), {128, 0, 128}));
}

TEST_P(OffscreenPages, TrimmedSpriteKeepsItsPlaceInItsBox) {
    r->BeginFrame(blue);
    r->DrawSprite(edge, {10, 10, 20, 20}, {1, 1, 1, 1});
    r->EndFrame();
    const Texture& t = Capture();
    EXPECT_TRUE(Near(At(t, 14, 20), {0, 0, 255}));  // the transparent half
    EXPECT_TRUE(Near(At(t, 25, 20), {0, 255, 0}));
    EXPECT_TRUE(Near(At(t, 31, 20), {0, 0, 255}));
}

TEST_P(OffscreenPages, UnreadablePageOrRectangleDrawsNothingAndTheRestStillDraws) {
    SpriteAsset outside{"t/outside", PageFile(), 10, 10, 5, 5, 4, 2};
    SpriteAsset huge{"t/huge", PageFile(), 0, 0, 1 << 30, 1 << 30, 4, 2};
    // Rectangles whose ends do not fit in an int (x + w, page width - x) are cut without overflowing.
    SpriteAsset farLeft{"t/far-left", PageFile(), -2147483647, -2147483647, 2147483000, 2147483000, 4, 2};
    SpriteAsset farRight{"t/far-right", PageFile(), 2147483000, 2147483000, 2147483000, 2147483000, 4, 2};
    for (int frame = 0; frame < 2; ++frame) {
        r->BeginFrame(blue);
        r->DrawSprite(lost, {0, 0, 50, 50}, {1, 1, 1, 1});
        r->DrawSprite(outside, {0, 0, 50, 50}, {1, 1, 1, 1});
        r->DrawSprite(huge, {0, 100, 50, 50}, {1, 1, 1, 1});
        r->DrawSprite(farLeft, {0, 0, 50, 50}, {1, 1, 1, 1});
        r->DrawSprite(farRight, {0, 0, 50, 50}, {1, 1, 1, 1});
        r->DrawSprite(solid, {60, 60, 20, 20}, {1, 1, 1, 1});
        r->EndFrame();
    }
    const Texture& t = Capture();
    EXPECT_TRUE(Near(At(t, 25, 25), {0, 0, 255}));
    EXPECT_TRUE(Near(At(t, 70, 70), {255, 0, 0}));
}

TEST_F(Offscreen, InterlacedPageIsReadWholeAndASpriteOutsideItDrawsNothing) {
    std::vector<uint8_t> px(4 * 2 * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 3] = 255;  // opaque red
    WriteInterlacedPng(content.path() / "art/atlas/laced.png", 4, 2, px);
    SpriteAsset laced{"t/laced", "art/atlas/laced.png", 0, 0, 4, 2, 4, 2};
    SpriteAsset outside{"t/laced_outside", "art/atlas/laced.png", 10, 0, 5, 2, 4, 2};
    r->BeginFrame(blue);
    r->DrawSprite(outside, {0, 0, 50, 50}, {1, 1, 1, 1});
    r->DrawSprite(laced, {60, 60, 20, 20}, {1, 1, 1, 1});
    r->EndFrame();
    const Texture& t = Capture();
    EXPECT_TRUE(Near(At(t, 25, 25), {0, 0, 255}));
    EXPECT_TRUE(Near(At(t, 70, 70), {255, 0, 0}));
}

// The cache knows a sprite by its page, name and rectangle, not by where the catalog keeps it: another
// sprite at the address a drawn one had is drawn with its own pixels.
TEST_P(OffscreenPages, ASpriteAtAnotherOnesAddressIsDrawnWithItsOwnPixels) {
    SpriteAsset s = solid;
    r->BeginFrame(blue);
    r->DrawSprite(s, {10, 10, 20, 20}, {1, 1, 1, 1});
    r->EndFrame();
    EXPECT_TRUE(Near(At(Capture(), 25, 20), {255, 0, 0}));
    s = edge;  // the same place in memory now holds another sprite
    r->BeginFrame(blue);
    r->DrawSprite(s, {10, 10, 20, 20}, {1, 1, 1, 1});
    r->EndFrame();
    EXPECT_TRUE(Near(At(Capture(), 14, 20), {0, 0, 255}));
    EXPECT_TRUE(Near(At(Capture(), 25, 20), {0, 255, 0}));
    // And the first sprite, asked for again, is still itself.
    r->BeginFrame(blue);
    r->DrawSprite(solid, {10, 10, 20, 20}, {1, 1, 1, 1});
    r->EndFrame();
    EXPECT_TRUE(Near(At(Capture(), 14, 20), {255, 0, 0}));
}

// A sprite in a made colour is drawn from the sprite's own pixels, recoloured, and the sprite as drawn stays
// itself beside it, from either kind of page.
TEST_P(OffscreenPages, ASpriteInAMadeColourIsASpriteOfItsOwn) {
    const SpriteAsset* blue = solid.InColour(0xFF2060E0);
    r->BeginFrame({1, 1, 1, 1});
    r->DrawSprite(solid, {10, 10, 20, 20}, {1, 1, 1, 1});
    r->DrawSprite(*blue, {40, 10, 20, 20}, {1, 1, 1, 1});
    r->EndFrame();
    EXPECT_TRUE(Near(At(Capture(), 20, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(At(Capture(), 50, 20), {0x20, 0x60, 0xE0}));
    EXPECT_EQ(solid.InColour(0xFF2060E0), blue) << "made once";
}

// A PNG page that breaks off part way through its pixels draws nothing, and its read leaves nothing behind
// (libpng gives up by longjmp, past the reader's own clean-up).
TEST_F(Offscreen, APageThatBreaksOffDrawsNothingAndLeaksNothing) {
    std::vector<uint8_t> px(256 * 256 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 31 + i / 1024);
    std::vector<uint8_t> png = EncodePng(px.data(), 256, 256, 4, 1);
    png.resize(png.size() * 2 / 3);
    std::filesystem::path file = content.path() / "art/atlas/broken.png";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    for (int i = 0; i < 4; ++i) {
        SpriteAsset broken{"t/broken" + std::to_string(i), "art/atlas/broken.png", 0, 200, 256, 56, 256, 256};
        r->BeginFrame(blue);
        r->DrawSprite(broken, {0, 0, 50, 50}, {1, 1, 1, 1});
        r->EndFrame();
        EXPECT_TRUE(Near(At(Capture(), 25, 25), {0, 0, 255}));
    }
#ifdef VELMORA_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "memory leaked: see the report above";
#endif
}

// The catalog a scene's sprites come from may go before the renderer, with their reads still queued or
// running: nothing of it is read after that (the address sanitizer would say so).
TEST_P(OffscreenPages, ReadsQueuedWhenTheCatalogGoesDoNotTouchIt) {
    std::vector<std::unique_ptr<SpriteAsset>> catalog;
    SceneSprites wanted;
    for (int i = 0; i < 64; ++i) {
        catalog.push_back(std::make_unique<SpriteAsset>(i % 2 ? solid : edge));
        wanted.active.push_back(catalog.back().get());
    }
    r->PrefetchSprites(wanted);
    catalog.clear();
    r.reset();
}

// A sprite wholly outside the clip costs nothing: its page is not even read. One partly inside is drawn.
TEST_F(Offscreen, SpritesOutsideTheClipAreNotFetched) {
    r->BeginFrame(blue);
    r->DrawSprite(solid, {100, 0, 20, 20}, {1, 1, 1, 1});  // just past the right edge
    r->PushClip({0, 0, 50, 50});
    r->DrawSprite(solid, {0, 60, 20, 20}, {1, 1, 1, 1});  // below the clip
    r->PopClip();
    r->EndFrame();
    EXPECT_EQ(r->sprites().pageDecodes(), 0);
    r->BeginFrame(blue);
    r->DrawSprite(solid, {90, 0, 20, 20}, {1, 1, 1, 1});
    r->EndFrame();
    EXPECT_EQ(r->sprites().pageDecodes(), 1);
    EXPECT_TRUE(Near(At(Capture(), 95, 5), {255, 0, 0}));
}

TEST_F(Offscreen, ClipsNestAndPopBack) {
    r->BeginFrame(blue);
    r->PushClip({0, 0, 50, 50});
    r->PushClip({25, 25, 50, 50});
    r->DrawRect({0, 0, 100, 100}, {1, 0, 0, 1});
    r->PopClip();
    r->DrawRect({0, 0, 100, 100}, {0, 1, 0, 0.5f});
    r->PopClip();
    r->PushClip({80, 80, 10, 10});
    r->PushClip({0, 0, 10, 10});  // disjoint: nothing shows
    r->DrawRect({0, 0, 100, 100}, {1, 1, 1, 1});
    r->PopClip();
    r->PopClip();
    r->EndFrame();
    const Texture& t = Capture();
    EXPECT_TRUE(Near(At(t, 30, 30), {128, 128, 0}, 4));  // red, then half green over it
    EXPECT_TRUE(Near(At(t, 10, 10), {0, 128, 128}, 4));  // only the half green
    EXPECT_TRUE(Near(At(t, 60, 60), {0, 0, 255}));
    EXPECT_TRUE(Near(At(t, 5, 5), {0, 128, 128}, 4));
    EXPECT_TRUE(Near(At(t, 85, 85), {0, 0, 255}));
}

// A window's renderer keeps its picture in a canvas of its own (a target texture) and shows it in the
// window; here the window is a surface with a software renderer of its own. When the system lets go of
// what targets held, or of every texture, the next frame is drawn whole though nothing in it changed.
TEST_F(Offscreen, AKeptCanvasLostWithItsTargetsOrDeviceIsDrawnWholeAgain) {
    for (bool device : {false, true}) {
        SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(window) << SDL_GetError();
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
        ASSERT_TRUE(sdl) << SDL_GetError();
        SdlRenderer::Options o;
        o.canvasW = 100;
        o.canvasH = 200;
        o.contentDir = content.path();
        o.bakedBytes = size_t{1} << 20;
        {
            SdlRenderer kept(sdl, nullptr, o);
            auto frame = [&] {
                kept.BeginFrame(blue);
                kept.DrawSprite(solid, {10, 10, 30, 30}, {1, 1, 1, 1});
                kept.DrawSprite(edge, {50, 10, 40, 40}, {1, 1, 1, 0.5f});
                kept.DrawRect({0, 100, 100, 50}, {1, 1, 0, 0.25f});
                kept.EndFrame();
                kept.Present();
            };
            for (int i = 0; i < 3; ++i) frame();  // its copies made
            Texture before(1, 1, Texture::Format::RGB24);
            ASSERT_TRUE(kept.CaptureFrame(before));
            // The canvas is the renderer's target: wiped as a lost one is.
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            if (device)
                kept.DeviceReset();
            else
                kept.TargetsReset();
            frame();
            ASSERT_EQ(kept.lastDamage().size(), 1u) << (device ? "device" : "targets");
            EXPECT_EQ(kept.lastDamage()[0].x1 - kept.lastDamage()[0].x0, 100);
            EXPECT_EQ(kept.lastDamage()[0].y1 - kept.lastDamage()[0].y0, 200);
            frame();  // its copies made again
            frame();
            Texture after(1, 1, Texture::Format::RGB24);
            ASSERT_TRUE(kept.CaptureFrame(after));
            EXPECT_EQ(after.Pixels(), before.Pixels()) << (device ? "device" : "targets");
        }
        SDL_FreeSurface(window);
    }
}

TEST_F(Offscreen, RuntimeTextureIsUploadedAgainWhenItChanges) {
    Texture tex(2, 2, Texture::Format::RGB24);
    auto fill = [&](uint8_t R, uint8_t G, uint8_t B) {
        for (size_t i = 0; i < tex.Pixels().size(); i += 3)
            tex.Pixels()[i] = R, tex.Pixels()[i + 1] = G, tex.Pixels()[i + 2] = B;
        tex.Apply();
    };
    fill(255, 0, 0);
    for (Rgb want : {Rgb{255, 0, 0}, Rgb{0, 255, 0}}) {
        r->BeginFrame(blue);
        r->DrawTexture(tex, {10, 10, 30, 30}, {1, 1, 1, 1});
        r->EndFrame();
        EXPECT_TRUE(Near(At(Capture(), 25, 25), want));
        fill(0, 255, 0);
    }
}

// A picture drawn the same way frame after frame is baked into a copy of its size and tint; the copy must
// look like the picture drawn directly.
TEST_P(OffscreenPages, BakedCopiesLookLikeTheDirectDrawing) {
    auto frame = [&] {
        r->BeginFrame(blue);
        r->DrawSprite(solid, {10, 10, 30, 30}, {0.5f, 1, 1, 1});
        r->DrawSprite(edge, {50, 10, 40, 40}, {1, 1, 1, 0.5f});
        r->DrawRect({0, 100, 100, 50}, {1, 1, 0, 0.25f});
        r->DrawText({"Ab", {0, 150, 100, 50}, 30, {0, 1, 0, 0.8f}, TextAlign::MiddleCenter, false, true});
        r->EndFrame();
    };
    int differ = 0;
    ASSERT_NO_FATAL_FAILURE(CountBakedAgainstFirst(frame, 40, differ));
    const Texture& later = shot;
    EXPECT_LT(differ, 60);  // a pixel's shift at the edges of the text and sprites, no more
    EXPECT_TRUE(Near(At(later, 25, 25), {128, 0, 0}));
    EXPECT_TRUE(Near(At(later, 80, 30), {0, 128, 128}, 4));
    EXPECT_TRUE(Near(At(later, 50, 120), {64, 64, 191}, 4));
}

// A backdrop is scaled straight into the canvas on its first frame and drawn from a copy at its drawn
// size from then on: the two must agree to the last pixel, or the scene would flicker as it settles.
TEST_F(Offscreen, AScaledBackdropLooksTheSameFromItsFirstFrameOn) {
    constexpr int w = 15, h = 11;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 12345;
    for (size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        px[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(seed >> 16);
    }
    WritePng(content.path() / "art/atlas/noise.png", w, h, px);
    const SpriteAsset noise{"t/noise", "art/atlas/noise.png", 0, 0, w, h, w, h};
    auto frame = [&] {
        r->BeginFrame(blue);
        r->DrawSprite(noise, {0, 0, 100, 200}, {1, 1, 1, 1});
        r->EndFrame();
    };
    int differ = 0;
    ASSERT_NO_FATAL_FAILURE(CountBakedAgainstFirst(frame, 0, differ));
    EXPECT_EQ(differ, 0);
}

// The backdrop's first frame is drawn from the sprite's pixels as read. The same sprite drawn tinted in
// that frame needs a texture, made from those pixels: the backdrop must still be drawn from them whole.
TEST_F(Offscreen, ASpriteDrawnFromItsPixelsAndTintedInOneFrameShowsBoth) {
    std::vector<uint8_t> opaqueGrey(16, 200);
    for (size_t i = 3; i < opaqueGrey.size(); i += 4) opaqueGrey[i] = 255;
    WritePng(content.path() / "art/atlas/grey.png", 2, 2, opaqueGrey);
    const SpriteAsset grey{"t/grey", "art/atlas/grey.png", 0, 0, 2, 2, 2, 2};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        r->BeginFrame(blue);
        r->DrawSprite(grey, {0, 0, 100, 200}, {1, 1, 1, 1});
        r->DrawSprite(grey, {10, 10, 20, 20}, {1, 0, 0, 1});
        r->EndFrame();
        const Texture& shot = Capture();
        EXPECT_TRUE(Near(At(shot, 60, 150), {200, 200, 200}));
        EXPECT_TRUE(Near(At(shot, 20, 20), {200, 0, 0}));
    }
}

// Columns and rows holding ink that is not the background.
struct Ink {
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
};
Ink InkOf(const Texture& t, Rgb background) {
    Ink k;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (!Near(At(t, x, y), background, 40)) {
                k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x);
                k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
            }
    return k;
}

struct TextCase {
    TextAlign align;
    bool left, right, top, bottom;  // which box edge the ink hugs
};

TEST_F(Offscreen, TextIsAlignedInItsBox) {
    const TextCase cases[] = {{TextAlign::UpperLeft, true, false, true, false},
                              {TextAlign::MiddleRight, false, true, false, false},
                              {TextAlign::LowerCenter, false, false, false, true}};
    for (const TextCase& c : cases) {
        r->BeginFrame({0, 0, 0, 1});
        r->DrawText({"Hi", {10, 20, 80, 160}, 20, {1, 1, 1, 1}, c.align, false, false});
        r->EndFrame();
        Ink k = InkOf(Capture(), {0, 0, 0});
        SCOPED_TRACE(static_cast<int>(c.align));
        ASSERT_GE(k.x1, 0) << "no ink";
        EXPECT_EQ(k.x0 < 16, c.left);
        EXPECT_EQ(k.x1 > 84, c.right);
        EXPECT_EQ(k.y0 < 30, c.top);
        EXPECT_EQ(k.y1 > 168, c.bottom);
        if (!c.left && !c.right) {
            EXPECT_NEAR((k.x0 + k.x1) / 2.0, 50, 4);
        }
    }
}

TEST_F(Offscreen, TextWrapsToTheBoxWidthAndIsTinted) {
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText({"one two three four", {0, 0, 100, 200}, 16, {1, 0, 0, 1}, TextAlign::UpperLeft, true, true});
    r->EndFrame();
    Ink k = InkOf(Capture(), {0, 0, 0});
    EXPECT_LE(k.x1, 100);
    EXPECT_GT(k.y1 - k.y0, 22);  // more than one line (one is about 12 pixels of ink)
    EXPECT_EQ(At(shot, (k.x0 + k.x1) / 2, k.y0).b, 0);
    // Line breaks fall between words; a word wider than the box breaks between its letters.
    EXPECT_EQ(r->text().BreakLines("aaa bbb\nccc", 16, false, 1000),
              (std::vector<std::string>{"aaa bbb", "ccc"}));
    auto narrow = r->text().BreakLines("aaa bbb", 16, false, 40);
    EXPECT_EQ(narrow, (std::vector<std::string>{"aaa", "bbb"}));
    EXPECT_GT(r->text().BreakLines("wwwwwwwwwwwwwwww", 16, false, 40).size(), 2u);
}

// A title that shrinks to fit stays inside its box; a text that fits is drawn as it would be without the
// option.
struct FitCase {
    const char* name;
    const char* text;
    RectF box;
    float fontSize;
    bool wrap;
    bool shrinks;  // drawn smaller than asked
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

struct ShrinkToFit : Offscreen, ::testing::WithParamInterface<FitCase> {};

TEST_P(ShrinkToFit, KeepsTheTextInsideItsBox) {
    const FitCase& c = GetParam();
    auto draw = [&](bool fit) {
        r->BeginFrame({0, 0, 0, 1});
        r->DrawText({c.text, c.box, c.fontSize, {1, 1, 1, 1}, TextAlign::MiddleCenter, c.wrap, true, fit});
        r->EndFrame();
        return InkOf(Capture(), {0, 0, 0});
    };
    const Ink asked = draw(false), fitted = draw(true);
    ASSERT_GE(fitted.x1, 0) << "no ink";
    EXPECT_GE(fitted.x0, c.box.x);
    EXPECT_LE(fitted.x1, c.box.x + c.box.w);
    EXPECT_GE(fitted.y0, c.box.y);
    EXPECT_LE(fitted.y1, c.box.y + c.box.h);
    const bool same =
        asked.x0 == fitted.x0 && asked.x1 == fitted.x1 && asked.y0 == fitted.y0 && asked.y1 == fitted.y1;
    EXPECT_EQ(!same, c.shrinks);
}

INSTANTIATE_TEST_SUITE_P(
    Offscreen, ShrinkToFit,
    ::testing::Values(FitCase{"WrapsOverItsBox", "PICTURE NOT SAVED", {10, 80, 80, 24}, 18, true, true},
                      FitCase{"RunsPastItsBox", "PICTURE NOT SAVED", {10, 80, 80, 24}, 18, false, true},
                      FitCase{"OneLongWord", "Wwwwwwwwwwww", {10, 80, 80, 24}, 18, true, true},
                      FitCase{"FitsAlready", "SAVED", {10, 80, 80, 24}, 18, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_P(OffscreenPages, SpritesOverTheBudgetAreLetGoOldestFirst) {
    std::string error;
    SdlRenderer::Options o;
    o.canvasW = 50;
    o.canvasH = 50;
    o.contentDir = content.path();
    o.sprites.budgetBytes = 20;  // room for one 2 x 2 sprite (16 bytes), not two
    o.sprites.workers = 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    SdlRenderer small(SDL_CreateSoftwareRenderer(s), s, o);
    auto frame = [&](const SpriteAsset& a) {
        small.BeginFrame(blue);
        small.DrawSprite(a, {0, 0, 10, 10}, {1, 1, 1, 1});
        small.EndFrame();
    };
    frame(solid);
    frame(edge);  // solid goes
    EXPECT_LE(small.sprites().residentBytes(), 20u);
    int decodes = small.sprites().pageDecodes();
    frame(edge);  // still there
    EXPECT_EQ(small.sprites().pageDecodes(), decodes);
    frame(solid);  // read again
    EXPECT_EQ(small.sprites().pageDecodes(), decodes + 1);
    ASSERT_TRUE(small.CaptureFrame(shot));
    EXPECT_TRUE(Near(At(shot, 5, 5), {255, 0, 0}));
}

// Pictures read ahead are read as far as the prefetch limit leaves room, in the order given, and are then
// drawn without waiting for their page.
TEST_P(OffscreenPages, SpritesReadAheadAreDrawnWithoutWaitingAsFarAsThereIsRoom) {
    SdlRenderer::Options o;
    o.canvasW = 50;
    o.canvasH = 50;
    o.contentDir = content.path();
    o.sprites.prefetchBytes = 20;  // room for one 2 x 2 sprite (16 bytes), not two
    o.sprites.workers = 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    SdlRenderer small(SDL_CreateSoftwareRenderer(s), s, o);
    small.ReadAheadSprites({&solid, &edge});
    for (int i = 0; i < 5000 && small.sprites().residentBytes() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // time for a read that should not be
    EXPECT_EQ(small.sprites().pageDecodes(), 1);
    EXPECT_LE(small.sprites().residentBytes(), 20u);
    small.BeginFrame(blue);
    small.DrawSprite(solid, {0, 0, 10, 10}, {1, 1, 1, 1});
    small.EndFrame();
    EXPECT_EQ(small.sprites().waitedMs(), 0.0);
    EXPECT_EQ(small.sprites().pageDecodes(), 1);
    ASSERT_TRUE(small.CaptureFrame(shot));
    EXPECT_TRUE(Near(At(shot, 5, 5), {255, 0, 0}));
}

// The scene drawer through the real renderer: y-up layout lands right side up, masks clip, groups fade.
TEST(OffscreenScene, SceneTreeIsDrawnWhereItsLayoutPutsIt) {
    testing::TestWorld world{{.scenes = {{"Pic", nlohmann::json::parse(R"({"objects": [
        {"name": "Canvas", "rect": {"anchor": "stretch"}, "children": [
          {"name": "Top", "rect": {"anchor": "top", "pos": [0, -100], "size": [200, 100]},
           "components": [{"class": "Image", "sprite": "t/red"}]},
          {"name": "Mask", "rect": {"anchor": "center", "size": [100, 100]}, "components": [{"class": "RectMask2D"}],
           "children": [{"name": "Wide", "rect": {"anchor": "center", "size": [600, 50]},
                         "components": [{"class": "Image", "color": [0, 1, 0, 1]}]}]},
          {"name": "Faded", "rect": {"anchor": "bottom", "pos": [0, 100], "size": [200, 100]},
           "components": [{"class": "CanvasGroup", "alpha": 0.5}, {"class": "Image", "color": [1, 1, 1, 1]}]}
        ]}]})")}},
                              .sprites = {"t/red"}}};
    std::vector<uint8_t> red(64 * 64 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
    WritePng(world.engine().contentDir() / "test.png", 64, 64, red);
    world.Load("Pic");
    world.engine().clearColor = {0, 0, 0, 1};
    std::string error;
    auto r = MakeOffscreenRenderer(1080, 1920, world.engine().contentDir(), &error);
    ASSERT_TRUE(r) << error;
    world.engine().drawer().Draw(world.engine(), *r);
    Texture shot(1, 1);
    ASSERT_TRUE(r->CaptureFrame(shot));
    EXPECT_TRUE(Near(At(shot, 540, 100), {255, 0, 0}));  // 100 px below the top edge
    EXPECT_TRUE(Near(At(shot, 540, 1820), {128, 128, 128}, 4));
    EXPECT_TRUE(Near(At(shot, 540, 960), {0, 255, 0}));
    EXPECT_TRUE(Near(At(shot, 600, 960), {0, 0, 0}));  // the wide bar is cut at the mask's edge
    EXPECT_TRUE(Near(At(shot, 540, 1000), {0, 0, 0}));
}

// What a scene coming in tells the renderer to decode: the pictures shown now, then every other sprite a
// component refers to (hidden objects, lists).
TEST(OffscreenScene, SceneSpritesSplitIntoShownNowAndLater) {
    testing::TestWorld world{{.scenes = {{"S", nlohmann::json::parse(R"({"objects": [
        {"name": "Shown", "components": [{"class": "Image", "sprite": "t/a"}]},
        {"name": "Off", "components": [{"class": "Image", "enabled": false, "sprite": "t/b"}]},
        {"name": "Hidden", "active": false, "components": [{"class": "Image", "sprite": "t/c"}],
         "children": [{"name": "Deep", "components": [{"class": "Image", "sprite": "t/a"}]}]}
      ]})")}},
                              .sprites = {"t/a", "t/b", "t/c"}}};
    world.Load("S");
    SceneSprites s = SpritesInLoadedScenes(world.engine());
    auto names = [](const std::vector<const SpriteAsset*>& v) {
        std::vector<std::string> out;
        for (auto* a : v) out.push_back(a->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(s.active), (std::vector<std::string>{"t/a"}));
    EXPECT_EQ(names(s.inactive), (std::vector<std::string>{"t/b", "t/c"}));
}

// A panel coming on with a ReadAhead asks the renderer to read the pictures that the listed objects'
// components name (theirs and their children's, active or not), each once, in tree order; nothing before.
TEST(OffscreenScene, APanelComingOnReadsAheadThePicturesItsObjectsName) {
    struct Recorder : NullRenderer, SpritePrefetch {
        std::vector<std::vector<std::string>> asked;
        void PrefetchSprites(const SceneSprites&) override {}
        void ReadAheadSprites(const std::vector<const SpriteAsset*>& sprites) override {
            auto& names = asked.emplace_back();
            for (const SpriteAsset* s : sprites) names.push_back(s->name);
        }
    } recorder;
    testing::TestWorld world{{.scenes = {{"S", nlohmann::json::parse(R"({"objects": [
        {"name": "Lists", "active": false, "components": [{"class": "Image", "sprite": "t/b"}],
         "children": [{"name": "A", "components": [{"class": "Image", "sprite": "t/a"}]},
                      {"name": "B", "components": [{"class": "Image", "sprite": "t/b"}]}]},
        {"name": "Other", "components": [{"class": "Image", "sprite": "t/c"}]},
        {"name": "Panel", "active": false, "components": [{"class": "ReadAhead", "objects": ["Lists"]}]}
      ]})")}},
                              .sprites = {"t/a", "t/b", "t/c"}}};
    world.Load("S");
    world.engine().services().renderer = &recorder;
    world.Frames(1);
    EXPECT_TRUE(recorder.asked.empty());
    world.At("Panel").SetActive(true);
    EXPECT_EQ(recorder.asked, (std::vector<std::vector<std::string>>{{"t/b", "t/a"}}));
}

// The game's main menu as the headless screenshot shows it: the play button stands where the scene puts it.
TEST(OffscreenScene, MainMenuShowsThePlayButtonInItsPlace) {
    testing::TestWorld world;
    world.Load("Main");
    world.Seconds(3);
    GameObject& play = world.At("Canvas/MainMenu/PlayButton");
    ASSERT_TRUE(play.activeInHierarchy());
    auto* image = play.Get<Image>();
    ASSERT_TRUE(image && image->sprite);
    std::string error;
    auto r = MakeOffscreenRenderer(1080, 1920, world.engine().contentDir(), &error);
    ASSERT_TRUE(r) << error;
    world.engine().drawer().Draw(world.engine(), *r);
    Texture shot(1, 1);
    ASSERT_TRUE(r->CaptureFrame(shot));

    // The sprite's own pixels, from its atlas page, at a few points of the button.
    testing::SpritePixels art;
    ASSERT_TRUE(art.Load(world.engine().contentDir(), image->sprite->name, &error)) << error;
    RectF box = play.rect().ComputeWorld().rect;  // y up
    int checked = 0;
    for (float fx : {0.3f, 0.5f, 0.7f})
        for (float fy : {0.4f, 0.5f, 0.6f}) {
            auto p = art.At(static_cast<int>(fx * art.width()), static_cast<int>(fy * art.height()));
            if (p[3] != 255) continue;
            int x = static_cast<int>(box.x + fx * box.w),
                y = static_cast<int>(1920 - (box.y + box.h) + fy * box.h);
            EXPECT_TRUE(Near(At(shot, x, y), {p[0], p[1], p[2]}, 24)) << "at " << fx << ", " << fy;
            ++checked;
        }
    EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The room for baked copies runs out on a full screen: a backdrop (opaque, drawn first) and a large pop-up
// frame fill it, and a second blended picture comes. Drawn without a copy, a blended picture costs a fresh
// buffer of its size on every frame; an opaque one only a scaled copy. So the backdrop's copy makes way.
TEST_P(OffscreenPages, ABlendedPictureTakesTheRoomOfAnOpaqueCopy) {
    std::string error;
    auto big = MakeOffscreenRenderer(1080, 1920, content.path(), &error);
    ASSERT_TRUE(big) << error;
    const size_t backdrop = size_t{1080} * 1920 * 4, frame = size_t{1080} * 1600 * 4,
                 second = size_t{1080} * 1000 * 4;
    auto draw = [&](bool both) {
        big->BeginFrame(blue);
        big->DrawSprite(solid, {0, 0, 1080, 1920}, {1, 1, 1, 1});
        // Only the right half of "edge" has pixels: its copy is the drawn half, 1080 wide.
        big->DrawSprite(edge, {-540, 100, 2160, 1600}, {1, 1, 1, 0.5f});
        if (both) big->DrawSprite(edge, {-540, 400, 2160, 1000}, {1, 1, 1, 0.6f});
        big->EndFrame();
    };
    for (int i = 0; i < 3; ++i) draw(false);
    ASSERT_EQ(big->bakedBytes(), backdrop + frame);
    for (int i = 0; i < 4; ++i) {
        draw(true);
        EXPECT_EQ(big->bakedBytes(), frame + second) << "frame " << i;
    }
    // Closed again: the backdrop gets its copy back.
    for (int i = 0; i < 3; ++i) draw(false);
    EXPECT_EQ(big->bakedBytes(), backdrop + frame);
}

}  // namespace
}  // namespace velmora
