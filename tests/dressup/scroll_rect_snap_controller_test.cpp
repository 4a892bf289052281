// The snap carousel: creation set-up, capture windows, scale and shade, snapping at rest, stepping with
// its lock, a fling driven by the pointer and the scroll view, and picking a girl.
#include "dressup/scroll_rect_snap_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/global_variables.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using nlohmann::json;

// Six cells 400 long along the axis (600 across) with spacing 100: pitch 500, half pitch 250, content
// length 2900, snap positions 1250, 750, 250, -250, -750, -1250.
constexpr float kSnaps[6] = {1250, 750, 250, -250, -750, -1250};

// Builds the whole scene as data. Some tests patch it by position, so the view must stay the first
// object, the content its first child, and the grid and the controller components 0 and 1 of that
// child.
json Carousel(bool row, const std::string& movement, bool withEventSystem) {
    json cells = json::array();
    // The alpha of 0.8 differs from every shade used, so a test can tell that shading changes the
    // colour and leaves the transparency alone.
    for (int i = 0; i < 6; ++i)
        cells.push_back({{"name", "C" + std::to_string(i)},
                         {"components", {{{"class", "Image"}, {"color", {1, 1, 1, 0.8}}}}}});
    // These paths run in character order, so shade image i belongs to cell i.
    json shade = json::array();
    for (int i = 0; i < 6; ++i) shade.push_back("Viewport/Content/C" + std::to_string(i));
    // The Icon has to be the first child, because the test of the buttons' look reads the colour
    // of child 0.
    auto stepButton = [](const std::string& name, float x) {
        return json{{"name", name},
                    {"rect", {{"pos", {x, -800}}}},
                    {"components", {{{"class", "Button"}}}},
                    {"children", {{{"name", "Icon"}, {"components", {{{"class", "Image"}}}}}}}};
    };
    // The grid's cell size is left at zero here, and the controller's own sizes then apply.
    // Swapping width and height between row and column keeps 400 along the scrolling axis in both.
    json objects = {
        {{"name", "Viewport"},
         {"components",
          {{{"class", "ScrollRect"}, {"content", "Viewport/Content"}, {"movementType", movement}}}},
         {"children",
          {{{"name", "Content"},
            {"components",
             {{{"class", "GridLayoutGroup"}, {"cellSize", {0, 0}}},
              {{"class", "ScrollRectSnapController"},
               {"cellSizeX", row ? 400 : 600},
               {"cellSizeY", row ? 600 : 400},
               {"spacing", 100},
               {"lerpingSpeed", 0.25},
               {"focusedElementScale", 1},
               {"unfocusedElementsScale", 0.6},
               {"horizontalList", row},
               {"backwardButton", "Backward"},
               {"forwardButton", "Forward"},
               {"shadeUnfocusedCharacters", true},
               {"shadePercentage", 0.5},
               {"shadeImages", shade}}}},
            {"children", cells}}}}},
        stepButton("Forward", 450),
        stepButton("Backward", -450),
        {{"name", "Canvas"}}};
    // Only the fling test asks for the event system. Its threshold of 55 pixels decides when a
    // press turns into a drag.
    if (withEventSystem)
        objects.push_back({{"name", "EventSystem"},
                           {"components", {{{"class", "EventSystem"}, {"pixelDragThreshold", 55}}}}});
    return {{"objects", objects}};
}

// Owns a loaded carousel and gives access along whichever axis it scrolls, so one test body can
// serve both directions. The accessors look their object up anew at each call.
struct CarouselWorld {
    testing::TestWorld world;
    // The default movement lets content stay where a test puts it, even beyond the ends, as at
    // 2000 in the test of positions outside the windows.
    explicit CarouselWorld(bool row = true, const std::string& movement = "Unrestricted", bool events = false)
        : world({.scenes = {{"Carousel", Carousel(row, movement, events)}}}) {
        world.Load("Carousel");
    }
    ScrollRectSnapController& snap() { return *world.At("Viewport/Content").Get<ScrollRectSnapController>(); }
    ScrollRect& view() { return *world.At("Viewport").Get<ScrollRect>(); }
    RectTransform& content() { return world.At("Viewport/Content").rect(); }
    float Along(bool row) { return row ? content().LocalPosition().x : content().LocalPosition().y; }
    // Clears the speed as well, because speed left from earlier movement could hold back the snap.
    // A test that wants speed must therefore set it after this call.
    void PlaceAt(bool row, float q) {
        content().SetLocalPosition(row ? Vec3{q, 0, 0} : Vec3{0, q, 0});
        view().velocity = {0, 0};
    }
    // The horizontal scale alone stands for the size of the cell.
    float ScaleOf(int k) { return world.At("Viewport/Content/C" + std::to_string(k)).rect().localScale.x; }
    Color TintOf(int k) { return world.At("Viewport/Content/C" + std::to_string(k)).Get<Image>()->color; }
    // A frame in which the pointer goes down somewhere: the carousel only tracks the centred character.
    void Press() { world.engine().Step(1.f / 60, {{PointerEvent::Type::Down, 0, {10, 10}}}); }
    void Release() { world.engine().Step(1.f / 60, {{PointerEvent::Type::Up, 0, {10, 10}}}); }
    // Steps until there is no glide, no speed and the content lies in a window. The last condition
    // matters for the fling: content starting outside the windows may have neither glide nor speed
    // yet. The frame limit keeps a carousel that does not settle from looping forever.
    void RunUntilRest(int maxFrames = 600) {
        for (int i = 0;
             i < maxFrames && (snap().isLerping() || view().velocity.x != 0 || view().velocity.y != 0 ||
                               snap().WindowOf(Along(snap().horizontalList)) < 0);
             ++i)
            world.Frames(1);
        // One further frame lets the work done on each frame see the resting position before a
        // test reads scales and tints.
        world.Frames(1);
    }
};

// Checks what the controller works out when it is created, before any frame is stepped by the
// test, with the two directions as mirror cases.
TEST(SnapCarousel, CreationSizesTheViewAndTheContentAndSetsUpTheGrid) {
    for (bool row : {true, false}) {
        SCOPED_TRACE(row ? "row" : "column");
        CarouselWorld c(row);
        auto& s = c.snap();
        const Vec2 cell = row ? Vec2{400, 600} : Vec2{600, 400};
        // The view is exactly one cell in size, so the centred character fills it and the
        // neighbours lie outside.
        EXPECT_EQ(c.world.At("Viewport").rect().Size(), cell);
        auto* grid = c.world.At("Viewport/Content").Get<GridLayoutGroup>();
        EXPECT_EQ(grid->cellSize, cell);
        // The gap applies only along the scrolling axis; across it there is a single line of cells
        // and no spacing.
        EXPECT_EQ(grid->spacing, row ? Vec2(100, 0) : Vec2(0, 100));
        using Grid = GridLayoutGroup;
        EXPECT_EQ(grid->startAxis, row ? Grid::Axis::Vertical : Grid::Axis::Horizontal);
        EXPECT_EQ(grid->constraint,
                  row ? Grid::Constraint::FixedRowCount : Grid::Constraint::FixedColumnCount);
        EXPECT_EQ(grid->constraintCount, 1);
        EXPECT_EQ(c.view().horizontal, row);
        EXPECT_EQ(c.view().vertical, !row);
        // Half of cell plus gap: (400 + 100) / 2.
        EXPECT_FLOAT_EQ(s.halfPitch(), 250);
        ASSERT_EQ(s.snapPositions.size(), 6u);
        // The content is 6 * 400 + 5 * 100 = 2900 long. The first snap position is half of that
        // less half a cell, 1450 - 200 = 1250, and each further one is 500 lower.
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(s.snapPositions[i], kSnaps[i]);
        EXPECT_EQ(c.content().Size(), row ? Vec2(2900, 600) : Vec2(600, 2900));
        // The content starts off to one side, length minus twice the spacing.
        EXPECT_FLOAT_EQ(row ? c.content().anchoredPosition.x : c.content().anchoredPosition.y,
                        row ? 2700 : -2700);
        // Character 0 starts at full size and unshaded, even though the content has not come to
        // rest on it yet.
        EXPECT_FLOAT_EQ(c.ScaleOf(0), 1);
        EXPECT_EQ(c.TintOf(0), (Color{1, 1, 1, 0.8f}));
        for (int i = 1; i < 6; ++i) {
            EXPECT_FLOAT_EQ(c.ScaleOf(i), 0.6f);
            // White times the shade of 0.5 gives 0.5 in each colour channel, and the alpha keeps
            // its 0.8.
            EXPECT_EQ(c.TintOf(i), (Color{0.5f, 0.5f, 0.5f, 0.8f}));
        }
    }
}

// A cell size and spacing already set on the grid replace the controller's own numbers, which the
// fields and the snap positions must both reflect.
TEST(SnapCarousel, GridCellSizeAndSpacingFromContentWin) {
    json scene = Carousel(true, "Unrestricted", false);
    auto& grid = scene["objects"][0]["children"][0]["components"][0];
    grid["cellSize"] = {300, 500};
    // A row uses the horizontal gap of 40; the 7 is there to show that the vertical one is not
    // picked up by mistake.
    grid["spacing"] = {40, 7};
    testing::TestWorld world{{.scenes = {{"Carousel", scene}}}};
    world.Load("Carousel");
    auto& s = *world.At("Viewport/Content").Get<ScrollRectSnapController>();
    EXPECT_FLOAT_EQ(s.cellSizeX, 300);
    EXPECT_FLOAT_EQ(s.cellSizeY, 500);
    EXPECT_FLOAT_EQ(s.spacing, 40);
    // The content is 1800 + 200 = 2000 long, so the first snap position is 1000 - 150 = 850.
    EXPECT_FLOAT_EQ(s.snapPositions.front(), (6 * 300 + 5 * 40) / 2.f - 150);
}

// Content position along the axis -> snap window (-1: none), with the one-unit overlaps going to the lower
// index. A row's character is the window; a column's is 5 minus it.
struct WindowCase {
    float q;
    int window;
};
// A window reaches from 250 above its snap position to just short of 251 below it. Window 0 thus
// holds 1500 and 999.5 but not 999. Where two windows meet they share a strip, as at 999.5, and
// the lower index gets it.
const WindowCase kWindows[] = {
    {1500.5f, -1}, {1500, 0},  {1250, 0},  {1000, 0},  {999.5f, 0},   {999, 1},    {750, 1},    {500, 1},
    {499.5f, 1},   {499, 2},   {250, 2},   {0, 2},     {-1, 3},       {-250, 3},   {-500, 3},   {-501, 4},
    {-1000, 4},    {-1001, 5}, {-1250, 5}, {-1500, 5}, {-1500.5f, 5}, {-1501, -1}, {-3000, -1}, {3000, -1},
};

TEST(SnapCarousel, CaptureWindowsAndTheCentredCharacterInRowsAndColumns) {
    for (bool row : {true, false}) {
        CarouselWorld c(row);
        for (const WindowCase& w : kWindows) {
            SCOPED_TRACE(std::string(row ? "row q=" : "column q=") + std::to_string(w.q));
            EXPECT_EQ(c.snap().WindowOf(w.q), w.window);
            // Held pointer: only the centred character is tracked; outside every window it keeps its value.
            c.snap().currentCharacter = 3;
            c.PlaceAt(row, w.q);
            c.Press();
            // Characters in a column count the other way: at 1250 the window is 0 and the
            // character 5.
            int expected = w.window < 0 ? 3 : (row ? w.window : 5 - w.window);
            EXPECT_EQ(c.snap().currentCharacter, expected);
            // While the pointer is down no glide may start, even at a position well inside a
            // window.
            EXPECT_FALSE(c.snap().isLerping());
            // Ends the hold before the next position is tried.
            c.Release();
        }
    }
}

TEST(SnapCarousel, ScaleAndShadeFallLinearlyOverOnePitch) {
    CarouselWorld c;
    struct Case {
        float d, scale, shade;
    };
    // Scale loses 0.4 over a pitch of 500, so 125 away gives 1 - 0.1 = 0.9, and it stops at 0.6.
    // Shade loses 0.5 over the same distance but goes on falling: 750 away gives 0.25, below the
    // percentage that was set.
    for (Case k : {Case{0, 1, 1}, Case{125, 0.9f, 0.875f}, Case{250, 0.8f, 0.75f}, Case{500, 0.6f, 0.5f},
                   Case{750, 0.6f, 0.25f}}) {
        SCOPED_TRACE(k.d);
        EXPECT_NEAR(c.snap().ScaleAt(k.d), k.scale, 1e-5);
        EXPECT_NEAR(c.snap().ShadeAt(k.d), k.shade, 1e-5);
    }
}

TEST(SnapCarousel, TheNeighbourhoodOfTheCentredCharacterIsScaledAndShadedEachFrame) {
    for (bool row : {true, false}) {
        SCOPED_TRACE(row ? "row" : "column");
        CarouselWorld c(row);
        // Between characters 1 and 2 of a row (snap windows 1 and 2): at 500 the content is in window 1.
        c.PlaceAt(row, 500);
        c.Press();
        // Row: character 1, neighbours 0..2. Column: window 1 is character 4, neighbours 3..5.
        int centre = row ? 1 : 4;
        EXPECT_EQ(c.snap().currentCharacter, centre);
        // Distances to the snap positions of windows 0, 1, 2: 750, 250, 250.
        int a = row ? 0 : 5, b = row ? 1 : 4, d = row ? 2 : 3;
        EXPECT_NEAR(c.ScaleOf(a), 0.6f, 1e-5);
        EXPECT_NEAR(c.ScaleOf(b), 0.8f, 1e-5);
        EXPECT_NEAR(c.ScaleOf(d), 0.8f, 1e-5);
        // Each cell is read through a different colour channel. As the starting colour is white,
        // all three channels must carry the same factor.
        EXPECT_NEAR(c.TintOf(a).r, 0.25f, 1e-5);
        EXPECT_NEAR(c.TintOf(b).g, 0.75f, 1e-5);
        EXPECT_NEAR(c.TintOf(d).b, 0.75f, 1e-5);
        EXPECT_FLOAT_EQ(c.TintOf(d).a, 0.8f);
    }
}

TEST(SnapCarousel, ShadeFollowsTheScaleWhenBothPercentagesAgree) {
    json scene = Carousel(true, "Unrestricted", false);
    // Component 1 is the controller. Raising the shade to 0.6 makes it match the unfocused scale.
    scene["objects"][0]["children"][0]["components"][1]["shadePercentage"] = 0.6;
    testing::TestWorld world{{.scenes = {{"Carousel", scene}}}};
    world.Load("Carousel");
    world.At("Viewport/Content").rect().SetLocalPosition({1000, 0, 0});
    // The press keeps the content at 1000; without it the carousel would begin to glide within
    // this frame and the distance would no longer be 250.
    world.engine().Step(1.f / 60, {{PointerEvent::Type::Down, 0, {1, 1}}});
    // d = 250 for characters 0 and 1: scale |250 * 0.4 / 500 - 1| = 0.8, and so is the shade.
    EXPECT_NEAR(world.At("Viewport/Content/C1").Get<Image>()->color.r, 0.8f, 1e-5);
}

TEST(SnapCarousel, AtRestTheContentGlidesOntoTheWindowItIsIn) {
    for (bool row : {true, false}) {
        SCOPED_TRACE(row ? "row" : "column");
        CarouselWorld c(row);
        // Window 2 snaps to 250, which leaves 110 to go.
        c.PlaceAt(row, 140);  // window 2
        c.world.Frames(1);
        EXPECT_TRUE(c.snap().isLerping());
        EXPECT_EQ(c.snap().newLerpPosition, row ? Vec3(250, 0, 0) : Vec3(0, 250, 0));
        // A quarter of the remaining way each frame, whatever the frame time.
        EXPECT_NEAR(c.Along(row), 140 + 110 * 0.25f, 1e-3);
        c.RunUntilRest();
        EXPECT_FALSE(c.snap().isLerping());
        // Quarter steps by themselves only close in on the target, so the rest position is
        // compared as equal rather than near.
        EXPECT_FLOAT_EQ(c.Along(row), 250);
        EXPECT_EQ(c.snap().currentCharacter, row ? 2 : 3);
        // Checks all six cells, so none may keep an in-between scale from the glide.
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(c.ScaleOf(k), k == c.snap().currentCharacter ? 1.f : 0.6f, 1e-5) << k;
    }
}

// 2000 lies above the top of window 0 at 1500. With the pointer up and the speed at zero, the
// position alone must hold the snap back.
TEST(SnapCarousel, APositionOutsideEveryWindowStartsNoGlide) {
    CarouselWorld c;
    c.snap().currentCharacter = 4;
    c.PlaceAt(true, 2000);
    c.world.Frames(3);
    EXPECT_FALSE(c.snap().isLerping());
    EXPECT_EQ(c.snap().currentCharacter, 4);
    EXPECT_FLOAT_EQ(c.Along(true), 2000);
}

TEST(SnapCarousel, NoSnapWhileTheRowStillMovesFast) {
    CarouselWorld c;
    // The limit itself counts as fast, in both directions. A speed that is not a number compares
    // false with everything, so the snap test has to be written so that it fails for it.
    for (float v : {100.f, -100.f, 250.f, std::nanf("")}) {
        SCOPED_TRACE(v);
        c.PlaceAt(true, 600);
        c.view().velocity = {v, 0};
        c.world.Frames(1);
        EXPECT_FALSE(c.snap().isLerping());
        // Speed holds back only the glide; the centred character is still followed, and 600 lies
        // in window 1.
        EXPECT_EQ(c.snap().currentCharacter, 1);
    }
    c.PlaceAt(true, 600);
    // Just under the limit, the same position does start a glide, towards 750.
    c.view().velocity = {99, 0};
    c.world.Frames(1);
    EXPECT_TRUE(c.snap().isLerping());
    EXPECT_EQ(c.snap().newLerpPosition, (Vec3{750, 0, 0}));
}

TEST(SnapCarousel, StepsMoveOneCharacterAndLockForFourTenthsOfASecond) {
    CarouselWorld c;
    c.PlaceAt(true, kSnaps[0]);
    c.world.Frames(2);
    auto& s = c.snap();
    ASSERT_EQ(s.currentCharacter, 0);
    // A step with nowhere to go must not take the lock either, or the next real step would be
    // swallowed.
    s.BackwardButtonPressed();  // nothing before the first
    EXPECT_FALSE(s.isStepLocked());
    EXPECT_EQ(s.currentCharacter, 0);

    s.ForwardButtonPressed();
    // No frame has passed, so the step changes the character and the glide's target within the
    // call itself.
    EXPECT_EQ(s.currentCharacter, 1);
    EXPECT_TRUE(s.isLerping());
    EXPECT_EQ(s.newLerpPosition, (Vec3{750, 0, 0}));
    s.ForwardButtonPressed();  // locked: ignored
    EXPECT_EQ(s.currentCharacter, 1);
    EXPECT_EQ(s.newLerpPosition, (Vec3{750, 0, 0}));

    // The two waits bracket the lock: 0.35 seconds is still inside it, and 0.42 in total is past
    // it.
    c.world.Seconds(0.35f);
    EXPECT_TRUE(s.isStepLocked());
    c.world.Seconds(0.07f);
    EXPECT_FALSE(s.isStepLocked());

    // A step during a glide is accepted once the lock is free and retargets the glide.
    c.RunUntilRest();
    EXPECT_EQ(s.currentCharacter, 1);
    EXPECT_FLOAT_EQ(c.Along(true), 750);
    // From character 1 this aims at character 2, and after the lock has run out the second step
    // aims at character 3 at -250.
    s.ForwardButtonPressed();
    c.world.Frames(3);
    ASSERT_TRUE(s.isLerping());
    c.world.Seconds(0.45f);
    s.ForwardButtonPressed();
    EXPECT_EQ(s.newLerpPosition.x, -250);
    c.RunUntilRest();
    EXPECT_EQ(s.currentCharacter, 3);
    EXPECT_FLOAT_EQ(c.Along(true), -250);

    // Nothing after the last.
    c.PlaceAt(true, kSnaps[5]);
    // These frames must also outlast whatever is left of the last step's lock, because the check
    // below would otherwise read that lock as a new one.
    c.world.Frames(30);
    ASSERT_EQ(s.currentCharacter, 5);
    s.ForwardButtonPressed();
    EXPECT_FALSE(s.isStepLocked());
    EXPECT_EQ(s.currentCharacter, 5);
}

TEST(SnapCarousel, InAColumnTheFirstCharacterIsLowestAndStepsRaiseTheContent) {
    CarouselWorld c(false);
    // In a column character 0 belongs to window 5, whose snap position is -1250.
    c.PlaceAt(false, -kSnaps[0]);
    c.world.Frames(2);
    auto& s = c.snap();
    EXPECT_EQ(s.currentCharacter, 0);
    EXPECT_FLOAT_EQ(c.Along(false), -1250);
    s.ForwardButtonPressed();
    // The next character sits one pitch of 500 higher, so the content goes from -1250 up to -750.
    EXPECT_EQ(s.newLerpPosition, (Vec3{0, -750, 0}));
    c.RunUntilRest();
    EXPECT_EQ(s.currentCharacter, 1);
    EXPECT_FLOAT_EQ(c.Along(false), -750);
}

TEST(SnapCarousel, StepButtonsLookUsableOnlyWhileThereIsSomewhereToGo) {
    for (bool row : {true, false}) {
        SCOPED_TRACE(row ? "row" : "column");
        CarouselWorld c(row);
        // Reads the icon's alpha and the button's own flag together, because a button must both
        // look usable and be usable, or neither.
        auto look = [&](const char* name) {
            GameObject& b = c.world.At(name);
            return std::pair{b.child(0)->Get<Image>()->color.a, b.Get<Button>()->interactable};
        };
        struct Case {
            int character;
            bool forward, backward;
        };
        // The first, a middle and the last character cover both ends and the case where both ways
        // are open.
        for (Case k : {Case{0, true, false}, Case{2, true, true}, Case{5, false, true}}) {
            SCOPED_TRACE(k.character);
            // In a column character k rests at the negated position: character 2 at -250, which is
            // window 3, and 5 - 3 = 2.
            float q = row ? kSnaps[k.character] : -kSnaps[k.character];
            c.PlaceAt(row, q);
            c.world.Frames(2);
            EXPECT_EQ(look("Forward"), (std::pair{k.forward ? 1.f : 0.3f, k.forward}));
            EXPECT_EQ(look("Backward"), (std::pair{k.backward ? 1.f : 0.3f, k.backward}));
        }
    }
}

// A tap on a step button is itself a press, and if it counted as holding it would stop the glide
// it had just started.
TEST(SnapCarousel, APressDuringTheStepLockDoesNotCountAsHolding) {
    CarouselWorld c;
    c.PlaceAt(true, kSnaps[0]);
    c.world.Frames(2);
    c.snap().ForwardButtonPressed();
    c.world.engine().Step(1.f / 60, {{PointerEvent::Type::Down, 0, {1, 1}}});
    EXPECT_FALSE(c.snap().isHolding());
    EXPECT_TRUE(c.snap().isLerping());
    // Longer than the lock of 0.4 seconds, with no new pointer event: the press that is still down
    // must be noticed once the lock ends.
    c.world.Seconds(0.45f);
    c.world.Frames(1);
    EXPECT_TRUE(c.snap().isHolding());  // still down, now it counts
    c.world.engine().Step(1.f / 60, {{PointerEvent::Type::Up, 0, {1, 1}}});
    EXPECT_FALSE(c.snap().isHolding());
}

// The scroll view and the pointer drive the row: the drag starts after 55 pixels, the release flings it on
// with inertia, and the carousel snaps once the speed drops below 100.
TEST(SnapCarousel, AFlingGlidesOnThenSnapsOntoACharacter) {
    // The elastic view pulls the content back from its starting place, and the event system turns
    // pointer moves into a drag.
    CarouselWorld c(true, "Elastic", true);
    // From its starting place the content springs back to the first character and settles.
    c.RunUntilRest();
    ASSERT_FLOAT_EQ(c.Along(true), kSnaps[0]);
    ASSERT_EQ(c.snap().currentCharacter, 0);

    Engine& e = c.world.engine();
    const float dt = 1.f / 60;
    Vec2 at{540, 960};  // the centred character, in the middle of the screen
    e.Step(dt, {{PointerEvent::Type::Down, 0, at}});
    // 40 pixels is under the threshold of 55, so the content must not have moved at all.
    e.Step(dt, {{PointerEvent::Type::Move, 0, {at.x - 40, at.y}}});
    EXPECT_FLOAT_EQ(c.Along(true), kSnaps[0]) << "no drag before 55 pixels";
    float x = at.x - 40;
    // Eight moves of 60 pixels, one on each frame, give the row its speed; the first of them
    // brings the total to 100 and passes the threshold.
    for (int i = 0; i < 8; ++i) {
        x -= 60;
        e.Step(dt, {{PointerEvent::Type::Move, 0, {x, at.y}}});
    }
    EXPECT_LT(c.Along(true), kSnaps[0] - 300);
    e.Step(dt, {{PointerEvent::Type::Up, 0, {x, at.y}}});
    float released = c.Along(true);
    // The drag ran to the left, so the speed is negative, and it must be far above the snap limit
    // for the glide on to be seen.
    ASSERT_LT(c.view().velocity.x, -1000);

    int frames = 0;
    bool glidedOn = false;
    // The limit only guards against an endless loop; the assertion after it reports a snap that
    // did not come.
    while (frames++ < 600) {
        // The snap decision of a frame sees the speed the scroll view left at the end of the one before.
        float before = std::fabs(c.view().velocity.x);
        c.world.Frames(1);
        // Once set it stays set: somewhere before the snap the row must have run a further 100
        // beyond the place where it was let go.
        glidedOn = glidedOn || c.Along(true) < released - 100;
        if (c.snap().isLerping()) {
            EXPECT_LT(before, 100);
            break;
        }
        EXPECT_GE(before, 100) << "no snap while the row is fast";
    }
    EXPECT_TRUE(glidedOn) << "inertia carries the row on after the release";
    ASSERT_TRUE(c.snap().isLerping());
    // In a row the window and the character have the same index, so the target's window can be
    // compared with both the position and the character.
    int target = c.snap().WindowOf(c.snap().newLerpPosition.x);
    c.RunUntilRest();
    EXPECT_FLOAT_EQ(c.Along(true), kSnaps[target]);
    EXPECT_EQ(c.snap().currentCharacter, target);
    // The drag and the inertia together must carry the row past character 1, further than a single
    // step would.
    EXPECT_GT(target, 1);
    EXPECT_EQ(c.view().velocity, (Vec2{0, 0}));
}

// The girl selection in the game: the next girl shows beside the centred one, partly under the forward
// button. A drag that starts on her, there too, moves the row on; a tap on the button still steps one girl.
TEST(SnapCarouselInTheGame, ADragFromTheNextGirlMovesTheRowAndATapOnTheButtonSteps) {
    struct Case {
        const char* what;
        float dx;             // 0: a tap
        int lowest, highest;  // where the row may come to rest (a fling carries it on)
    };
    for (const Case& k :
         {Case{"a drag from the next girl", -500, 2, 5}, Case{"a tap on the button over her", 0, 1, 1}}) {
        SCOPED_TRACE(k.what);
        testing::TestWorld world;
        world.Load("GirlSelection");
        // Lets the scene settle first, since the rectangle of the next girl is measured from where
        // the row stands.
        world.Seconds(1.5f);
        auto& snap = *world.At("Canvas/CharacterScroll/Content").Get<ScrollRectSnapController>();
        ASSERT_EQ(snap.currentCharacter, 0);
        // The middle of the next girl, where the forward button stands over her.
        const RectF girl = world.At("Canvas/CharacterScroll/Content/Girl1").rect().ComputeWorld().rect;
        const Vec2 at{girl.x + girl.w * 0.5f, girl.y + girl.h * 0.5f};
        // Both cases depend on this overlap. If the layout moved the button away from the girl,
        // the tap would no longer test it.
        ASSERT_TRUE(world.At("Canvas/ForwardButton").rect().ComputeWorld().rect.Contains(at));
        Engine& e = world.engine();
        e.Step(1.f / 60, {{PointerEvent::Type::Down, 0, at}});
        // The drag covers its 500 pixels in 24 equal moves of about 21. For the tap dx is zero, so
        // all moves repeat the same point and no drag can begin.
        for (int i = 1; i <= 24; ++i)
            e.Step(1.f / 60, {{PointerEvent::Type::Move, 0, {at.x + k.dx * i / 24, at.y}}});
        e.Step(1.f / 60, {{PointerEvent::Type::Up, 0, {at.x + k.dx, at.y}}});
        world.Seconds(3);
        EXPECT_FALSE(snap.isLerping());
        // Whatever girl the row ends on, it must stand on her snap position and not between two
        // girls.
        EXPECT_FLOAT_EQ(world.At("Canvas/CharacterScroll/Content").rect().LocalPosition().x,
                        snap.snapPositions[static_cast<size_t>(snap.currentCharacter)]);
        EXPECT_GE(snap.currentCharacter, k.lowest);
        EXPECT_LE(snap.currentCharacter, k.highest);
    }
}

TEST(SnapCarousel, SelectCharacterRecordsTheGirlAndResetsThePants) {
    CarouselWorld c;
    // Both start at values other than zero, so the test can tell that the pants are reset and the
    // shirt is left as it was.
    GlobalVariables::currentPants = 7;
    GlobalVariables::currentShirt = 3;
    c.world.engine().Guard("test", [&] { c.snap().SelectCharacter(4); });
    EXPECT_EQ(GlobalVariables::currentPants, 0);
    EXPECT_EQ(GlobalVariables::currentShirt, 3);
    // The recorded index is the argument passed in.
    EXPECT_EQ(GlobalVariables::selectedCharacterIndex, 4);
    EXPECT_TRUE(c.world.LogHas("UBACI OVDE ZVUK"));
}

}  // namespace
}  // namespace velmora
