// Drawables: a component class the engine has never heard of is drawn, takes presses and has its
// sprite decoded early without any list to extend, and what each drawable draws stays inside the bounds
// it reports (in the game's scenes and with the pressed look, fitted sprites and particles).
#include "platform/ui/drawable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/object/scene_drawer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/pointer_dispatch.h"
#include "support/capturing_renderer.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// A sprite at the middle half of its object's box.
class Stamp : public Drawable {
    VELMORA_COMPONENT(Stamp)
  public:
    const SpriteAsset* sprite = nullptr;
    bool takesPresses = true;
    bool Draw(DrawContext& context) override {
        context.renderer().DrawSprite(*sprite, Bounds(context), context.Tint({1, 1, 1, 1}));
        return true;
    }
    RectF Bounds(const DrawContext& context) const override {
        const RectF& b = context.box();
        return {b.x + b.w / 4, b.y + b.h / 4, b.w / 2, b.h / 2};
    }
    bool RaycastTarget() const override { return takesPresses; }
    void Needs(DrawNeeds& needs) const override { needs.Sprite(sprite); }
};

struct StampCase {
    const char* name;
    bool enabled, takesPresses;
    bool drawn, hit, decodedEarly;
};
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class ANewDrawable : public ::testing::TestWithParam<StampCase> {};

TEST_P(ANewDrawable, IsDrawnHitAndDecodedAsItSays) {
    const StampCase& c = GetParam();
    testing::CapturingRenderer renderer;
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "rect": {"anchor": "stretch"},
       "children": [{"name": "Stamped", "rect": {"anchor": "center", "size": [400, 200]}}]}]})");
    testing::TestWorld world({.scenes = {{"UI", scene}}, .sprites = {"stamp"}, .renderer = &renderer});
    world.Load("UI");
    GameObject& o = world.At("Canvas/Stamped");
    auto* stamp = o.Add<Stamp>();
    stamp->sprite = world.engine().assets().FindSprite("stamp");
    stamp->takesPresses = c.takesPresses;
    stamp->SetEnabled(c.enabled);
    world.Frames(1);

    ASSERT_GE(renderer.framesDrawn(), 1);
    const auto& boxes = renderer.frame(renderer.framesDrawn()).boxes;
    std::vector<RectF> stamps;
    for (const auto& b : boxes)
        if (b.what == "stamp") stamps.push_back(b.dst);
    // The object spans x 340 to 740, y 860 to 1060 on screen; the stamp its middle half.
    std::vector<RectF> expected;
    if (c.drawn) expected.push_back({440, 910, 200, 100});
    EXPECT_EQ(stamps, expected);
    EXPECT_EQ(PointerDispatch::Raycast(world.engine(), {540, 960}), c.hit ? &o : nullptr);
    SceneSprites sprites = SpritesInLoadedScenes(world.engine());
    bool listed =
        std::find(sprites.active.begin(), sprites.active.end(), stamp->sprite) != sprites.active.end();
    EXPECT_EQ(listed, c.decodedEarly);
}

INSTANTIATE_TEST_SUITE_P(Table, ANewDrawable,
                         ::testing::Values(StampCase{"ShownAndPressable", true, true, true, true, true},
                                           StampCase{"ShownLettingPressesThrough", true, false, true, false,
                                                     true},
                                           StampCase{"SwitchedOff", false, true, false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Draws every drawable on every visible object alone and checks each box it draws against its bounds.
// Returns the number of boxes checked, by what was drawn.
std::map<std::string, int> CheckBounds(Engine& engine) {
    std::map<std::string, int> checked;
    WalkCanvas(engine, [&](const CanvasNode& n) {
        if (n.alpha <= 0.001f) return;
        ForEachDrawable(*n.object, [&](Drawable& d) {
            testing::CapturingRenderer alone(engine.screen().width, engine.screen().height);
            alone.BeginFrame({0, 0, 0, 1});
            DrawContext context(alone, static_cast<float>(engine.screen().height));
            context.Place(n);
            d.Draw(context);
            RectF bounds = d.Bounds(context);
            context.Finish();
            alone.EndFrame();
            for (const auto& b : alone.frame(1).boxes) {
                constexpr float e = 0.01f;
                EXPECT_TRUE(b.dst.x >= bounds.x - e && b.dst.y >= bounds.y - e &&
                            b.dst.x + b.dst.w <= bounds.x + bounds.w + e &&
                            b.dst.y + b.dst.h <= bounds.y + bounds.h + e)
                    << n.object->Path() << " " << d.ClassName() << " drew " << b.what
                    << " outside its bounds";
                ++checked[b.what];
            }
        });
    });
    return checked;
}

struct SceneCase {
    const char* scene;
    float seconds;
};
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.scene << " after " << c.seconds << " s";
}

class DrawableBoundsInScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(DrawableBoundsInScenes, HoldWhatIsDrawn) {
    testing::TestWorld world;
    world.Load(GetParam().scene);
    world.Seconds(GetParam().seconds);
    EXPECT_FALSE(CheckBounds(world.engine()).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DrawableBoundsInScenes,
                         ::testing::Values(SceneCase{"Main", 3}, SceneCase{"GirlSelection", 3},
                                           SceneCase{"DressUp", 3}, SceneCase{"BoySelection", 3},
                                           SceneCase{"Contest", 7}),
                         [](const auto& p) { return std::string(p.param.scene); });

// The cases the scenes may not show at the moment looked at: a held button, a sprite fitted into a wider
// box, particles in flight around a scaled pivot.
TEST(DrawableBounds, HoldForAHeldButtonAFittedSpriteAndParticles) {
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "rect": {"anchor": "stretch"}, "children": [
        {"name": "Held", "rect": {"anchor": "center", "size": [600, 200]},
         "components": [{"class": "Image", "sprite": "photo", "preserveAspect": true}, {"class": "Button"},
                        {"class": "Text", "text": "Hold"}]},
        {"name": "Hearts", "rect": {"anchor": "bottom", "pos": [0, 300], "size": [100, 100], "scale": [2, 2]},
         "components": [{"class": "ParticleSystem", "playOnAwake": true, "rate": 30, "texture": "heart"},
                        {"class": "RawImage", "sprite": "photo"}]}]}]})");
    testing::CapturingRenderer renderer;
    testing::TestWorld world(
        {.scenes = {{"UI", scene}}, .sprites = {"photo", "heart"}, .renderer = &renderer});
    world.Load("UI");
    world.At("Canvas/Held").Get<Button>()->pressed = true;
    world.Seconds(1);
    // Held, the 600 x 200 box draws at 570 x 190 about its centre; the square sprite fits its height.
    std::vector<RectF> held;
    for (const auto& b : renderer.frame(renderer.framesDrawn()).boxes)
        if (b.what == "photo" && b.dst.y < 1500) held.push_back(b.dst);
    EXPECT_EQ(held, (std::vector<RectF>{{445, 865, 190, 190}}));
    std::map<std::string, int> checked = CheckBounds(world.engine());
    EXPECT_EQ(checked["photo"], 2);
    EXPECT_GT(checked["heart"], 10);
}

}  // namespace
}  // namespace velmora
