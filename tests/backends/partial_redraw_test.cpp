// A frame redrawn only where it changed is the same picture as the frame drawn whole, pixel for pixel, on
// every frame of a scripted stretch of play in each scene: the carousel dragged, clothes put on, pop-ups
// opening and closing, the curtain between scenes, the prince's hearts, the camera, the podium.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/app.h"
#include "app/headless_driver.h"
#include "backends/sdl/sdl_renderer.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/assets.h"
#include "platform/os/audio_device.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// Hands every call to two renderers, one redrawing what changed and one drawing every frame whole, and
// compares their pictures at the end of each frame.
class ComparingRenderer : public Renderer, public SpritePrefetch {
  public:
    ComparingRenderer() {
        std::string error;
        // Pages are read on the drawing thread, so both renderers see each sprite arrive on the same frame.
        partial_ = MakeOffscreenRenderer(1080, 1920, VELMORA_CONTENT_DIR, &error, 0);
        whole_ = MakeOffscreenRenderer(1080, 1920, VELMORA_CONTENT_DIR, &error, 0);
        if (!partial_ || !whole_) throw std::runtime_error(error);
        whole_->SetRedrawAll(true);
    }

    void BeginFrame(Color c) override {
        Both([&](SdlRenderer& r) { r.BeginFrame(c); });
    }
    void DrawSprite(const SpriteAsset& s, const RectF& d, const Color& t) override {
        Both([&](SdlRenderer& r) { r.DrawSprite(s, d, t); });
    }
    void DrawTexture(const Texture& tex, const RectF& d, const Color& t) override {
        Both([&](SdlRenderer& r) { r.DrawTexture(tex, d, t); });
    }
    void DrawRect(const RectF& d, const Color& c) override {
        Both([&](SdlRenderer& r) { r.DrawRect(d, c); });
    }
    void DrawText(const TextDraw& t) override {
        Both([&](SdlRenderer& r) { r.DrawText(t); });
    }
    void PushClip(const RectF& c) override {
        Both([&](SdlRenderer& r) { r.PushClip(c); });
    }
    void PopClip() override {
        Both([](SdlRenderer& r) { r.PopClip(); });
    }
    bool CaptureFrame(Texture& out) override { return partial_->CaptureFrame(out); }
    void PrefetchSprites(const SceneSprites& s) override {
        Both([&](SdlRenderer& r) { r.PrefetchSprites(s); });
    }
    void ReadAheadSprites(const std::vector<const SpriteAsset*>& s) override {
        Both([&](SdlRenderer& r) { r.ReadAheadSprites(s); });
    }

    void EndFrame() override {
        Both([](SdlRenderer& r) { r.EndFrame(); });
        ++frames;
        if (partial_->lastFrameChanged()) ++partialFrames;
        const SDL_Surface* a = partial_->surface();
        const SDL_Surface* b = whole_->surface();
        const size_t bytes = static_cast<size_t>(a->pitch) * a->h;
        if (std::memcmp(a->pixels, b->pixels, bytes) == 0) return;
        if (mismatches++ == 0) {
            const auto* pa = static_cast<const uint32_t*>(a->pixels);
            const auto* pb = static_cast<const uint32_t*>(b->pixels);
            size_t i = 0;
            while (pa[i] == pb[i]) ++i;
            firstMismatch = "frame " + std::to_string(frames) + ", pixel (" + std::to_string(i % a->w) +
                            ", " + std::to_string(i / a->w) + ")";
        }
    }

    int frames = 0, partialFrames = 0, mismatches = 0;
    std::string firstMismatch;

  private:
    template <typename F>
    void Both(F f) {
        f(*partial_);
        f(*whole_);
    }
    std::unique_ptr<SdlRenderer> partial_, whole_;
};

// Whether two off-screen canvases hold the same picture.
bool SamePicture(const SdlRenderer& a, const SdlRenderer& b) {
    const SDL_Surface* x = a.surface();
    const SDL_Surface* y = b.surface();
    return std::memcmp(x->pixels, y->pixels, static_cast<size_t>(x->pitch) * x->h) == 0;
}

// Where and how one picture is drawn on a frame.
struct DrawLook {
    float x, size, alpha;
};

// One kind of draw, each of which the renderer resolves into its own kind of SDL call: a picture copied
// one to one, scaled (drawn scaled on the first frame, from a copy of its size after), tinted, opaque;
// a colour filled opaque or blended; text.
struct DrawKind {
    const char* name;
    std::function<void(SdlRenderer&, const SpriteAsset& soft, const SpriteAsset& solid, const DrawLook&)>
        draw;
};

const DrawKind kDrawKinds[] = {
    {"OneToOne",
     [](SdlRenderer& r, const SpriteAsset&, const SpriteAsset& solid, const DrawLook& l) {
         r.DrawSprite(solid, {l.x, 20, l.size - 8, l.size - 8}, {1, 1, 1, l.alpha});
     }},
    {"Scaled",
     [](SdlRenderer& r, const SpriteAsset& soft, const SpriteAsset&, const DrawLook& l) {
         r.DrawSprite(soft, {l.x, 20, l.size, l.size}, {1, 1, 1, l.alpha});
     }},
    {"ScaledOpaque",
     [](SdlRenderer& r, const SpriteAsset&, const SpriteAsset& solid, const DrawLook& l) {
         r.DrawSprite(solid, {l.x, 20, l.size, l.size}, {1, 1, 1, l.alpha});
     }},
    {"Tinted",
     [](SdlRenderer& r, const SpriteAsset& soft, const SpriteAsset&, const DrawLook& l) {
         r.DrawSprite(soft, {l.x, 20, l.size, l.size}, {0.5f, 1, 0.7f, l.alpha});
     }},
    {"Fill",
     [](SdlRenderer& r, const SpriteAsset&, const SpriteAsset&, const DrawLook& l) {
         r.DrawRect({l.x, 20, l.size, l.size}, {0.2f, 0.6f, 0.9f, l.alpha});
     }},
    {"Text", [](SdlRenderer& r, const SpriteAsset&, const SpriteAsset&, const DrawLook& l) {
         r.DrawText({"Ab",
                     {l.x, 20, l.size, l.size},
                     l.size / 2,
                     {1, 1, 0, l.alpha},
                     TextAlign::MiddleCenter,
                     false,
                     true});
     }}};

void PrintTo(const DrawKind& k, std::ostream* os) {
    *os << k.name;
}

// A 64 x 32 page: "soft" on the left, its colours and alpha varying across it; "solid" on the right,
// opaque.
struct PartialRedrawOfADraw : ::testing::TestWithParam<DrawKind> {
    testing::TempDir content;
    SpriteAsset soft{"t/soft", "art/atlas/kinds.png", 0, 0, 32, 32, 64, 32};
    SpriteAsset solid{"t/solid", "art/atlas/kinds.png", 32, 0, 32, 32, 64, 32};
    void SetUp() override {
        std::vector<uint8_t> px(64 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &px[static_cast<size_t>(y * 64 + x) * 4];
                p[0] = static_cast<uint8_t>(x * 4);
                p[1] = static_cast<uint8_t>(y * 8);
                p[2] = static_cast<uint8_t>(255 - x * 3);
                p[3] = x < 32 ? static_cast<uint8_t>(60 + (x + y) * 3) : 255;
            }
        std::filesystem::create_directories(content.path() / "art/atlas");
        auto png = EncodePng(px.data(), 64, 32, 4);
        std::ofstream(content.path() / "art/atlas/kinds.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

// Every kind of draw moved, resized and faded anew, from faded and from opaque: the frame redrawn where it
// changed is the frame drawn whole. A picture stays three frames (long enough for its copy to be made),
// changes for two, and comes back.
TEST_P(PartialRedrawOfADraw, MovedResizedOrRefadedIsRedrawnWhereItWasAndWhereItIs) {
    struct Change {
        const char* name;
        DrawLook before, after;
    };
    const Change changes[] = {
        {"moved, faded", {10, 40, 0.5f}, {60, 40, 0.5f}},
        {"resized, faded", {10, 40, 0.5f}, {10, 56, 0.5f}},
        {"refaded", {10, 40, 0.5f}, {10, 40, 0.8f}},
        {"moved, opaque", {10, 40, 1}, {60, 40, 1}},
        {"resized, opaque", {10, 40, 1}, {10, 56, 1}},
        {"faded from opaque", {10, 40, 1}, {10, 40, 0.6f}},
        {"moved a pixel, faded", {10, 40, 0.5f}, {11, 40, 0.5f}},
    };
    for (const Change& change : changes) {
        std::string error;
        auto partial = MakeOffscreenRenderer(120, 100, content.path(), &error, 0);
        auto whole = MakeOffscreenRenderer(120, 100, content.path(), &error, 0);
        ASSERT_TRUE(partial && whole) << error;
        whole->SetRedrawAll(true);
        const DrawLook looks[] = {change.before, change.before, change.before, change.after,
                                  change.after,  change.before, change.before};
        int frame = 0;
        for (const DrawLook& look : looks) {
            ++frame;
            for (SdlRenderer* r : {partial.get(), whole.get()}) {
                r->BeginFrame({0, 0, 0, 1});
                r->DrawRect({0, 0, 120, 100}, {0.3f, 0.3f, 0.3f, 1});
                r->DrawSprite(soft, {40, 50, 40, 40}, {1, 1, 1, 0.7f});  // one that stays, under and over
                GetParam().draw(*r, soft, solid, look);
                r->DrawSprite(soft, {30, 30, 24, 24}, {1, 1, 1, 1});
                r->EndFrame();
            }
            EXPECT_TRUE(SamePicture(*partial, *whole)) << change.name << ", frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartialRedrawOfADraw, ::testing::ValuesIn(kDrawKinds),
                         [](const ::testing::TestParamInfo<DrawKind>& i) {
                             return std::string(i.param.name);
                         });

// Where much moves, the frame is drawn whole (merging thousands of rectangles once cost twice that); a
// little moving, even many small pictures in one corner, still redraws only where it changed. Either way
// the picture is the one drawn whole.
TEST(PartialOrWhole, MuchMovingIsDrawnWholeAndALittleOnlyWhereItChanged) {
    struct Case {
        const char* name;
        int count;
        float span;  // how far across the canvas the squares wander, as a share of its width
        float size;
        bool whole;
    };
    const Case cases[] = {
        {"a few squares moving", 6, 1.f, 24, false},
        {"many squares across the canvas", 400, 1.f, 24, true},
        {"many squares in a corner", 400, 0.2f, 24, false},
        {"one square over more than half the canvas", 1, 0.1f, 520, true},
    };
    constexpr int kW = 540, kH = 960;
    for (const Case& c : cases) {
        std::string error;
        auto partial = MakeOffscreenRenderer(kW, kH, VELMORA_CONTENT_DIR, &error, 0);
        auto whole = MakeOffscreenRenderer(kW, kH, VELMORA_CONTENT_DIR, &error, 0);
        ASSERT_TRUE(partial && whole) << error;
        whole->SetRedrawAll(true);
        int drawnWhole = 0;
        const int frames = 6;
        for (int f = 0; f < frames; ++f) {
            for (SdlRenderer* r : {partial.get(), whole.get()}) {
                r->BeginFrame({0, 0, 0, 1});
                r->DrawRect({0, 0, kW, kH}, {0.2f, 0.25f, 0.3f, 1});
                for (int i = 0; i < c.count; ++i) {
                    const float span = c.span * (kW - c.size);
                    float x = std::fmod(static_cast<float>(i * 53 + f * (3 + i % 5)), span);
                    float y = std::fmod(static_cast<float>(i * 97 + f * (2 + i % 3)), span * kH / kW);
                    r->DrawRect({x, y, c.size, c.size}, {1, 0.5f, static_cast<float>(i % 7) / 7, 0.6f});
                }
                r->EndFrame();
            }
            ASSERT_TRUE(SamePicture(*partial, *whole)) << c.name << ", frame " << f;
            const auto damage = partial->lastDamage();
            if (f > 0 && damage.size() == 1 && damage[0].x0 == 0 && damage[0].y0 == 0 && damage[0].x1 == kW &&
                damage[0].y1 == kH)
                ++drawnWhole;
        }
        EXPECT_EQ(drawnWhole, c.whole ? frames - 1 : 0) << c.name;
    }
}

struct Play {
    const char* scene;
    const char* script;
};

void PrintTo(const Play& p, std::ostream* os) {
    *os << p.scene;
}

// About a minute of play from each scene, through the scenes it leads to.
const Play kPlays[] = {
    {"Intro", "until-scene Main\nwait 4\n"},
    {"Main",
     "wait 2\ntap Canvas/MainMenu/ShopButton\nwait 2\nback\nwait 2\ntap Canvas/MainMenu/SoundButton\nwait 1\n"
     "tap Canvas/MainMenu/PlayButton\nuntil-scene GirlSelection\nwait 2\n"},
    {"GirlSelection",
     "wait 2\ndrag Canvas/CharacterScroll -420 0 0.4\nwait 2\ndrag Canvas/CharacterScroll -420 0 0.3\nwait "
     "2\n"
     "drag Canvas/CharacterScroll 420 0 0.5\nwait 2\nback\nwait 1.5\nback\nwait 1.5\n"
     "tap Canvas/CharacterScroll/Content/Girl2/SelectButton\nuntil-scene DressUp\nwait 2\n"},
    {"DressUp",
     "wait 2\ntap Canvas/Wardrobe/Tabs/TabHair\nwait 1\n"
     "tap Canvas/Wardrobe/Panels/CategoryHair/Scroll/Items/Column01/Item02\nwait 1\n"
     "tap Canvas/Wardrobe/Tabs/TabShirt\nwait 1\n"
     "tap Canvas/Wardrobe/Panels/CategoryShirt/Scroll/Items/Column03/Item07\nwait 1\n"
     "tap Canvas/Wardrobe/Tabs/TabShoes\nwait 1\n"
     "tap Canvas/Wardrobe/Panels/CategoryShoes/Scroll/Items/Column02/Item04\nwait 1\n"
     "tap Canvas/ShopButton\nwait 2\nback\nwait 2\n"
     "tap Canvas/NextButton\nuntil-scene BoySelection\nwait 2\n"},
    {"BoySelection",
     "wait 2\ntap Canvas/PrinceMenu/PrinceButton1\nwait 1\ntap Canvas/PrinceMenu/BackgroundButton\nwait 1\n"
     "tap Canvas/PrinceMenu/HeartsButton\nwait 3\ncall Canvas/Camera TakeScreenShotAndSave TakeShot\nwait 4\n"
     "back\nwait 2\nback\nwait 2\n"},
    {"Contest", "wait 14\n"},
};

class PartialRedraw : public ::testing::TestWithParam<Play> {};

TEST_P(PartialRedraw, EveryFrameIsTheWholePicture) {
    testing::TempDir data;
    ComparingRenderer renderer;
    NullAudioDevice audio;
    AppOptions o;
    o.headless = true;
    o.drawEveryFrame = true;
    o.scene = GetParam().scene;
    o.dataDir = data.path();
    o.contentDir = VELMORA_CONTENT_DIR;
    o.seed = 3;
    o.seedGiven = true;
    o.offline = true;
    o.logFile = data.path() / "log.txt";
    App app(o, &renderer, &audio);
    app.Boot();
    std::istringstream script(GetParam().script);
    std::ostringstream out, err;
    DriverHooks hooks;
    hooks.offscreen = &renderer;
    ASSERT_EQ(RunHeadless(app, script, "play", out, err, hooks), 0) << err.str();
    EXPECT_EQ(renderer.mismatches, 0) << "first at " << renderer.firstMismatch;
    // The point of it: most frames of a calm scene redraw little or nothing.
    EXPECT_GT(renderer.frames, 200);
    EXPECT_LT(renderer.partialFrames, renderer.frames);
}

std::string SceneName(const ::testing::TestParamInfo<Play>& i) {
    return i.param.scene;
}
// One suite a scene, so that the scenes run side by side.
INSTANTIATE_TEST_SUITE_P(Intro, PartialRedraw, ::testing::Values(kPlays[0]), SceneName);
INSTANTIATE_TEST_SUITE_P(Main, PartialRedraw, ::testing::Values(kPlays[1]), SceneName);
INSTANTIATE_TEST_SUITE_P(GirlSelection, PartialRedraw, ::testing::Values(kPlays[2]), SceneName);
INSTANTIATE_TEST_SUITE_P(DressUp, PartialRedraw, ::testing::Values(kPlays[3]), SceneName);
INSTANTIATE_TEST_SUITE_P(BoySelection, PartialRedraw, ::testing::Values(kPlays[4]), SceneName);
INSTANTIATE_TEST_SUITE_P(Contest, PartialRedraw, ::testing::Values(kPlays[5]), SceneName);

}  // namespace
}  // namespace velmora
