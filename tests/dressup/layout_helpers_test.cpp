// DynamicContentSize's list layout, the frame-rate label and the particle scaler.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dressup/dynamic_content_size.h"
#include "dressup/fps_counter.h"
#include "dressup/particle_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using nlohmann::json;

// Builds a scene with a single List of 300 x 300 that carries DynamicContentSize. The given
// lengths run along the layout axis and 50 runs across it, so {100} gives a child of 50 x 100 in a
// column and 100 x 50 in a row. The children start at scale 0.5, so a scale of 1 later on must
// come from the layout. With no lengths the "children" key is left out.
json ListScene(bool vertical, std::vector<float> lengths) {
    json kids = json::array();
    for (size_t i = 0; i < lengths.size(); ++i) {
        float l = lengths[i];
        kids.push_back({{"name", "Item" + std::to_string(i)},
                        {"rect", {{"size", vertical ? json{50, l} : json{l, 50}}, {"scale", 0.5}}}});
    }
    json list = {{"name", "List"},
                 {"rect", {{"size", {300, 300}}}},
                 {"components", {{{"class", "DynamicContentSize"}, {"isVertical", vertical}}}}};
    if (!kids.empty()) list["children"] = kids;
    return {{"objects", {list}}};
}

// Loads the scene and asks for the layout but steps no frame, so a test can look at the list
// before and after the change by calling world.Frames itself.
struct Laid {
    testing::TestWorld world;
    Laid(bool vertical, std::vector<float> lengths)
        : world({.scenes = {{"List", ListScene(vertical, lengths)}}}) {
        world.Load("List");
        world.At("List").Get<DynamicContentSize>()->SetSizeAndChildern();
    }
    RectTransform& Item(int i) { return world.At("List/Item" + std::to_string(i)).rect(); }
};

TEST(DynamicContentSize, AColumnIsCentredWithEvenGapsAndTheFirstChildOnTop) {
    Laid l(true, {100, 100, 100});
    EXPECT_EQ(l.world.At("List").rect().Size(), (Vec2{300, 300})) << "nothing moves before the frame ends";
    l.world.Frames(1);
    // Three items of 100 and four gaps of 10 (before, between and after them) make 340. The width
    // across the column stays 300.
    EXPECT_EQ(l.world.At("List").rect().Size(), (Vec2{300, 340}));
    // The top edge lies at 340 / 2 = 170. Less the gap of 10 and half an item, 50, the first
    // centre is at 110, and the next ones follow 110 lower.
    const float ys[] = {110, 0, -110};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(l.Item(i).LocalPosition().y, ys[i]);
        EXPECT_FLOAT_EQ(l.Item(i).LocalPosition().x, 0);
        // The width of 50 from the scene is stretched to the list's 300.
        EXPECT_EQ(l.Item(i).Size(), (Vec2{300, 100}));
        EXPECT_EQ(l.Item(i).localScale, (Vec3{1, 1, 1}));
    }
}

TEST(DynamicContentSize, ARowListsItsFirstChildAtTheRightAndGivesAllTheFirstLength) {
    // The lengths differ, which shows the one that wins: the first, 80, replaces 200, 30 and 120.
    Laid l(false, {80, 200, 30, 120});
    l.world.Frames(1);
    // 5 gaps of 10 and 4 items of 80: 370 long.
    EXPECT_EQ(l.world.At("List").rect().Size(), (Vec2{370, 300}));
    // The right edge is at 370 / 2 = 185. Less 10 and half of 80 that gives 135, then steps of 90
    // to the left.
    const float xs[] = {135, 45, -45, -135};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(l.Item(i).LocalPosition().x, xs[i]);
        EXPECT_EQ(l.Item(i).Size(), (Vec2{80, 300}));
    }
    EXPECT_FLOAT_EQ(l.world.At("List").Get<DynamicContentSize>()->itemSize, 80);
}

TEST(DynamicContentSize, AnEmptyContainerIsLeftAlone) {
    Laid l(true, {});
    l.world.Frames(2);
    // Zero items and one gap would add up to 10, so the scene's own 300 shows that no such sum was
    // applied.
    EXPECT_EQ(l.world.At("List").rect().Size(), (Vec2{300, 300}));
}

TEST(FpsCounter, TheColourFollowsTheRate) {
    struct Case {
        float fps;
        Color color;
    };
    const Color red{1, 0, 0, 1}, yellow{1, 235.f / 255, 4.f / 255, 1}, green{0, 1, 0, 1};
    // The values sit on both sides of the two limits: 15 already counts as yellow and 25 as green.
    for (Case k : {Case{0, red}, Case{14.99f, red}, Case{15, yellow}, Case{24.99f, yellow}, Case{25, green},
                   Case{60, green}}) {
        SCOPED_TRACE(k.fps);
        EXPECT_EQ(FPS_Counter::ColorFor(k.fps), k.color);
    }
}

json FpsScene() {
    return {{"objects",
             {{{"name", "Fps"},
               {"components",
                {{{"class", "Image"}, {"enabled", false}},
                 {{"class", "Text"}, {"text", "-"}},
                 {{"class", "FPS_Counter"}}}}}}}};
}

TEST(FpsCounter, ReadsTwiceASecondAndStaysHiddenUnlessSwitchedOn) {
    testing::TestWorld world{{.scenes = {{"Fps", FpsScene()}}}};
    world.Load("Fps");
    Text& label = *world.At("Fps").Get<Text>();
    // Frame times that add up exactly: 32 frames of 1/64 s make the first half second.
    world.Frames(1, 1.f / 64);
    EXPECT_FALSE(label.enabled());
    // With these, 31 frames have run: 31/64 = 0.484 s, just short of the first reading, so the
    // placeholder still stands.
    world.Frames(30, 1.f / 64);
    EXPECT_EQ(label.text, "-");
    world.Frames(1, 1.f / 64);
    EXPECT_EQ(label.text, "64.00 FPS");
    EXPECT_EQ(label.color, (Color{0, 1, 0, 1}));
    // Another half second, 8 x 1/16. If the first 32 frames still counted, this would read 40
    // frames in one second, 40.00.
    world.Frames(8, 1.f / 16);
    EXPECT_EQ(label.text, "16.00 FPS");
    EXPECT_EQ(label.color.g, 235.f / 255);
    world.Frames(4, 1.f / 8);
    EXPECT_EQ(label.text, "8.00 FPS");
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));

    // The dark plate behind the label, which keeps its colours readable on pink, shows with it.
    Image& plate = *world.At("Fps").Get<Image>();
    EXPECT_FALSE(plate.enabled());
    // The flag takes effect in a frame, so one must run before the components are looked at. The
    // readings above were written while the label was hidden.
    world.engine().showFrameRate = true;
    world.Frames(1);
    EXPECT_TRUE(label.enabled());
    EXPECT_TRUE(plate.enabled());
    world.engine().showFrameRate = false;
    world.Frames(1);
    EXPECT_FALSE(label.enabled());
    EXPECT_FALSE(plate.enabled());
}

TEST(FpsCounter, FramesWithoutGameTimeDoNotSpoilTheReading) {
    testing::TestWorld world{{.scenes = {{"Fps", FpsScene()}}}};
    world.Load("Fps");
    world.engine().time().timeScale = 0;
    // Were these 100 frames counted, the next half second would read (100 + 32) / 0.5 = 264.00
    // instead of 64.00.
    world.Frames(100);
    world.engine().time().timeScale = 1;
    world.Frames(32, 1.f / 64);
    EXPECT_EQ(world.At("Fps").Get<Text>()->text, "64.00 FPS");
}

TEST(ParticleScaler, ScalesTheTrailsOfItsObjectAndActiveDescendants) {
    json scene = {{"objects",
                   {{{"name", "Fx"},
                     {"components",
                      {{{"class", "ParticleScaler"}, {"particleScale", 2}},
                       {{"class", "TrailRenderer"}, {"startWidth", 2}, {"endWidth", 1}}}},
                     {"children",
                      {{{"name", "On"},
                        {"components", {{{"class", "TrailRenderer"}, {"startWidth", 4}, {"endWidth", 0.5}}}}},
                       {{"name", "Off"},
                        {"active", false},
                        {"components", {{{"class", "TrailRenderer"}, {"startWidth", 4}}}}}}}}}}};
    testing::TestWorld world{{.scenes = {{"Fx", scene}}}};
    world.Load("Fx");
    world.Frames(1);
    // The widths are multiplied by the argument 3. A further factor of 2 from particleScale would
    // turn the 2 into 12 rather than 6.
    world.At("Fx").Get<ParticleScaler>()->ScaleTrailRenderers(3);
    EXPECT_FLOAT_EQ(world.At("Fx").Get<TrailRenderer>()->startWidth, 6);
    EXPECT_FLOAT_EQ(world.At("Fx").Get<TrailRenderer>()->endWidth, 3);
    EXPECT_FLOAT_EQ(world.At("Fx/On").Get<TrailRenderer>()->startWidth, 12);
    EXPECT_FLOAT_EQ(world.At("Fx/On").Get<TrailRenderer>()->endWidth, 1.5f);
    EXPECT_FLOAT_EQ(world.At("Fx/Off").Get<TrailRenderer>()->startWidth, 4);
}

}  // namespace
}  // namespace velmora
