// Pointer dispatch: a press and release on a button clicks it, the button on top gets the press, a drag
// past the threshold becomes a scroll instead of a click, and a second finger is ignored with multi-touch
// off.
#include "platform/ui/pointer_dispatch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "support/test_world.h"

namespace velmora {
namespace {

class Clicks : public Component {
    VELMORA_COMPONENT(Clicks)
  public:
    static void Bind(ClassBinder<Clicks>& b) { b.Op("Clicked", &Clicks::Clicked); }
    std::vector<int> got;
    void Clicked(int n) { got.push_back(n); }
};

// The screen is 1080 x 1920, y up; the canvas fills it. Back (400 x 400) and Front (200 x 200) share the
// centre (540, 960), Front drawn later, so on top. The list sits at the bottom: its view spans y 0 to 600.
// Over it, but not in it, stand a button (Over, around (100, 300)) and a plain panel (Panel, (980, 300)).
nlohmann::json PointerScene() {
    return nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "rect": {"anchor": "stretch"},
       "components": [{"class": "EventSystem", "pixelDragThreshold": 10}, {"class": "Clicks"}],
       "children": [
        {"name": "Back", "rect": {"anchor": "center", "size": [400, 400]},
         "components": [{"class": "Image"}, {"class": "Button", "onClick": [{"target": "Canvas", "class": "Clicks", "call": "Clicked", "arg": 1}]}]},
        {"name": "Front", "rect": {"anchor": "center", "size": [200, 200]},
         "components": [{"class": "Image"}, {"class": "Button", "onClick": [{"target": "Canvas", "class": "Clicks", "call": "Clicked", "arg": 2}]}]},
        {"name": "List", "rect": {"anchor": "bottom-stretch", "pos": [0, 300], "size": [0, 600]},
         "components": [{"class": "Image"}, {"class": "RectMask2D"},
                        {"class": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false, "movementType": "Unrestricted", "inertia": false}],
         "children": [{"name": "Content", "rect": {"anchor": "top-stretch", "pivot": [0.5, 1], "size": [0, 2000]},
           "children": [{"name": "Item", "rect": {"anchor": "top", "pos": [0, -100], "size": [300, 150]},
             "components": [{"class": "Image"}, {"class": "Button", "onClick": [{"target": "Canvas", "class": "Clicks", "call": "Clicked", "arg": 3}]}]}]}]},
        {"name": "Over", "rect": {"anchor": "bottom-left", "pos": [100, 300], "size": [150, 150]},
         "components": [{"class": "Image"}, {"class": "Button", "onClick": [{"target": "Canvas", "class": "Clicks", "call": "Clicked", "arg": 4}]}]},
        {"name": "Panel", "rect": {"anchor": "bottom-right", "pos": [-100, 300], "size": [150, 150]},
         "components": [{"class": "Image"}]}]}]})");
}

using Type = PointerEvent::Type;

struct PointerTest : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"UI", PointerScene()}}}};
    Clicks* clicks = nullptr;
    void SetUp() override {
        world.registry.Register<Clicks>();
        world.Load("UI");
        clicks = world.At("Canvas").Get<Clicks>();
        world.Frames(1);
    }
    void Step(std::vector<PointerEvent> events) { world.engine().Step(1.f / 60.f, events); }
    void Tap(Vec2 at, Vec2 releaseAt) {
        Step({{Type::Down, 0, at}});
        Step({{Type::Up, 0, releaseAt}});
    }
    float ContentY() { return world.At("Canvas/List/Content").rect().anchoredPosition.y; }
};

TEST_F(PointerTest, APressAndReleaseOnAButtonClicksItOnRelease) {
    Step({{Type::Down, 0, {540, 1120}}});  // on Back only
    EXPECT_TRUE(clicks->got.empty());
    EXPECT_TRUE(world.At("Canvas/Back").Get<Button>()->pressed);
    Step({{Type::Up, 0, {545, 1115}}});  // a small slip stays a click
    EXPECT_EQ(clicks->got, std::vector<int>{1});
    EXPECT_FALSE(world.At("Canvas/Back").Get<Button>()->pressed);
}

TEST_F(PointerTest, TheButtonOnTopGetsThePressNotTheOneBehind) {
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks->got, std::vector<int>{2});
    world.At("Canvas/Front").SetActive(false);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks->got, (std::vector<int>{2, 1}));
}

TEST_F(PointerTest, AReleaseAwayFromThePressedButtonIsNoClick) {
    Tap({540, 960}, {540, 1700});
    EXPECT_TRUE(clicks->got.empty());
}

TEST_F(PointerTest, ButtonsThatCannotBeClickedAreNot) {
    world.At("Canvas/Front").Get<Button>()->interactable = false;
    Tap({540, 960}, {540, 960});
    // The disabled button still takes the press: the one behind it is not clicked either.
    EXPECT_TRUE(clicks->got.empty());
    world.At("Canvas/Front").Get<Button>()->interactable = true;
    auto* group = world.At("Canvas").Add<CanvasGroup>();
    group->interactable = false;
    Tap({540, 960}, {540, 960});
    EXPECT_TRUE(clicks->got.empty());
}

TEST_F(PointerTest, ADragPastTheThresholdScrollsTheListInsteadOfClicking) {
    Vec2 onItem{540, 500};
    float y0 = ContentY();
    Step({{Type::Down, 0, onItem}});
    Step({{Type::Move, 0, {540, 505}}});  // under the threshold: nothing moves yet
    EXPECT_FLOAT_EQ(ContentY(), y0);
    Step({{Type::Move, 0, {540, 530}}});
    Step({{Type::Move, 0, {540, 580}}});
    Step({{Type::Up, 0, {540, 580}}});
    EXPECT_TRUE(clicks->got.empty());
    EXPECT_FLOAT_EQ(ContentY(), y0 + 80);
    // Without the drag, the same press clicks the item (it moved up with the content).
    Tap({540, 580}, {540, 584});
    EXPECT_EQ(clicks->got, std::vector<int>{3});
}

// A button has nothing to drag: a drag that starts on one over the list moves the list, while a tap there
// still clicks it. A panel over the list keeps the drag from it.
TEST_F(PointerTest, ADragFromAButtonOverTheListScrollsItButNotFromAPanel) {
    struct Case {
        const char* what;
        Vec2 from;
        float moved;
    };
    for (const Case& k : {Case{"from the button over the list", {100, 300}, 80},
                          Case{"from the panel over the list", {980, 300}, 0},
                          Case{"from the list itself", {540, 300}, 80}}) {
        SCOPED_TRACE(k.what);
        const float y0 = ContentY();
        Step({{Type::Down, 0, k.from}});
        for (float dy : {20.f, 50.f, 80.f}) Step({{Type::Move, 0, {k.from.x, k.from.y + dy}}});
        Step({{Type::Up, 0, {k.from.x, k.from.y + 80}}});
        EXPECT_FLOAT_EQ(ContentY(), y0 + k.moved);
        EXPECT_TRUE(clicks->got.empty());
    }
    Tap({100, 300}, {102, 303});
    EXPECT_EQ(clicks->got, std::vector<int>{4});
}

TEST_F(PointerTest, WithMultiTouchOffASecondFingerIsIgnored) {
    world.engine().input().multiTouchEnabled = false;
    Step({{Type::Down, 0, {540, 1120}}});
    Step({{Type::Down, 1, {540, 960}}});
    EXPECT_EQ(world.engine().input().TouchCount(), 1);
    Step({{Type::Up, 1, {540, 960}}});
    EXPECT_TRUE(clicks->got.empty());
    EXPECT_TRUE(world.engine().input().PointerHeld());
    Step({{Type::Up, 0, {540, 1120}}});
    EXPECT_EQ(clicks->got, std::vector<int>{1});

    world.engine().input().multiTouchEnabled = true;
    Step({{Type::Down, 0, {540, 1120}}});
    Step({{Type::Down, 1, {540, 960}}});
    EXPECT_EQ(world.engine().input().TouchCount(), 2);
}

}  // namespace
}  // namespace velmora
