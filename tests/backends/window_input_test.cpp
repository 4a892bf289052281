// The window's input: SDL events become canvas-pixel pointer events through the letterbox, reach the
// button under the pointer (not the one behind it), and the window's comings and goings reach the hooks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backends/sdl/letterbox.h"
#include "backends/sdl/sdl_events.h"
#include "platform/object/class_registry.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// The output size, then the expected offsets and size of the view, all in output pixels.
struct LetterboxCase {
    int outW, outH;
    int offX, offY, viewW, viewH;
};

TEST(Letterbox, CanvasFitsCentredWithBarsOnTheLongSides) {
    // The smaller of the two ratios sets the scale. For 1920 x 1080 it is 1080 / 1920 = 0.5625:
    // the view is 1080 * 0.5625 = 607.5, rounded to 608 wide, and each bar is (1920 - 608) / 2 =
    // 656.
    const LetterboxCase cases[] = {
        {1080, 1920, 0, 0, 1080, 1920},    // exact
        {540, 960, 0, 0, 540, 960},        // half size
        {1920, 1080, 656, 0, 608, 1080},   // landscape: bars left and right
        {1080, 2400, 0, 240, 1080, 1920},  // tall phone: bars above and below
        {2160, 3840, 0, 0, 2160, 3840},    // dense screen: drawn at its own pixels
    };
    for (const auto& c : cases) {
        Letterbox b = Letterbox::Fit(c.outW, c.outH, 1080, 1920);
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        EXPECT_EQ(b.offsetX, c.offX);
        EXPECT_EQ(b.offsetY, c.offY);
        EXPECT_EQ(b.viewW, c.viewW);
        EXPECT_EQ(b.viewH, c.viewH);
        // The canvas's corners map to the view's corners, y flipped.
        Vec2 topLeft = b.OutputToCanvas({static_cast<float>(b.offsetX), static_cast<float>(b.offsetY)});
        EXPECT_NEAR(topLeft.x, 0, 0.01);
        EXPECT_NEAR(topLeft.y, 1920, 0.01);
        Vec2 bottomRight = b.OutputToCanvas(
            {static_cast<float>(b.offsetX + b.viewW), static_cast<float>(b.offsetY + b.viewH)});
        // A whole pixel of tolerance, because the view is rounded: 608 / 0.5625 is about 1080.9,
        // not 1080.
        EXPECT_NEAR(bottomRight.x, 1080, 1);
        EXPECT_NEAR(bottomRight.y, 0, 1);
    }
}

// SDL_Event is a union, so the position must go into the member that matches the type. Coordinates
// are in window units with y growing downwards.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(EventTranslator, MouseLandsInCanvasPixelsThroughBarsAndDenseScreens) {
    SdlEventTranslator t;
    // A landscape window of 960 x 540 units on a screen with two pixels a unit: 1920 x 1080 pixels.
    t.SetGeometry(Letterbox::Fit(1920, 1080, 1080, 1920), 2, 2);
    // In pixels this is (960, 270). Less the 656 px bar, 304 / 0.5625 is about 540 across; 270 /
    // 0.5625 = 480 from the top, which is 1440 with y counted from the bottom.
    t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 480, 135));  // the middle, a quarter down
    auto ev = t.TakeFrameEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(ev[0].finger, 0);
    EXPECT_NEAR(ev[0].position.x, 540, 1);
    EXPECT_NEAR(ev[0].position.y, 1440, 1);
}

TEST(EventTranslator, QuickClickIsSplitOverTwoFramesAndTouchCopiesAreLeftOut) {
    SdlEventTranslator t;
    t.SetGeometry(Letterbox::Fit(1080, 1920, 1080, 1920), 1, 1);
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL also reports touches as mouse events carrying this id. Taking them as well as the finger
    // events would press everything twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    t.Handle(copy);
    t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    t.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    // Press and release arrived together but come out one frame apart, so the game gets a frame in
    // which the pointer is down.
    auto first = t.TakeFrameEvents();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, PointerEvent::Type::Down);
    auto second = t.TakeFrameEvents();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, PointerEvent::Type::Up);
    EXPECT_TRUE(t.TakeFrameEvents().empty());
}

TEST(EventTranslator, FingersAreNumberedFromOne) {
    SdlEventTranslator t;
    t.SetGeometry(Letterbox::Fit(1080, 1920, 1080, 1920), 1, 1);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as shares of the window: 0.5 * 1080 = 540, and 0.25 * 1920 = 480
    // from the top, so 1440 from the bottom.
    f.tfinger.x = 0.5f, f.tfinger.y = 0.25f;
    t.Handle(f);
    // The same event is reused, so the release carries the same finger id and must get the same
    // number as the press.
    f.type = SDL_FINGERUP;
    t.Handle(f);
    // The first variable is set before the second, so a holds the earlier frame.
    auto a = t.TakeFrameEvents(), b = t.TakeFrameEvents();
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].finger, 1);
    // The number 1 stands for SDL's id 77; 0 is what the mouse uses.
    EXPECT_EQ(b[0].finger, 1);
    EXPECT_NEAR(a[0].position.x, 540, 1);
    EXPECT_NEAR(a[0].position.y, 1440, 1);
}

struct KeyCase {
    SDL_Keycode key;
    Uint32 type;
    bool back;
};

TEST(EventTranslator, EscapeAndTheBackKeyCountWhenReleased) {
    const KeyCase cases[] = {{SDLK_ESCAPE, SDL_KEYUP, true},
                             {SDLK_AC_BACK, SDL_KEYUP, true},
                             {SDLK_ESCAPE, SDL_KEYDOWN, false},
                             {SDLK_SPACE, SDL_KEYUP, false}};
    for (const auto& c : cases) {
        // A new translator for each case, so one key's result cannot leak into the next.
        SdlEventTranslator t;
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.sym = c.key;
        t.Handle(e);
        EXPECT_EQ(t.TakeBack(), c.back) << c.key;
        // Taking the back press clears it, so one release counts once.
        EXPECT_FALSE(t.TakeBack());
    }
}

TEST(EventTranslator, FocusKeysArePassedOnInTheOrderPressed) {
    SdlEventTranslator t;
    // By default a plain key going down; the modifier and the event type are given only where they
    // matter.
    auto press = [&](SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        t.Handle(e);
    };
    press(SDLK_TAB);
    press(SDLK_TAB, KMOD_LSHIFT);
    press(SDLK_RETURN);
    // The keypad's Enter is expected as the same key as Return.
    press(SDLK_KP_ENTER);
    press(SDLK_SPACE);
    press(SDLK_LEFT);
    press(SDLK_RIGHT);
    press(SDLK_UP);
    press(SDLK_DOWN);
    press(SDLK_TAB, KMOD_NONE, SDL_KEYUP);  // a release presses nothing
    press(SDLK_ESCAPE);                     // the back key, on its release
    press(SDLK_a);
    EXPECT_EQ(t.TakeKeys(), (std::vector<Key>{Key::Tab, Key::ShiftTab, Key::Enter, Key::Enter, Key::Space,
                                              Key::Left, Key::Right, Key::Up, Key::Down}));
    // Taking the keys empties the list, so no key is passed on twice.
    EXPECT_TRUE(t.TakeKeys().empty());
    EXPECT_FALSE(t.TakeBack());
}

TEST(EventTranslator, WindowGoingAwayPausesOnceAndComingBackResumes) {
    using L = SdlEventTranslator::Lifecycle;
    SdlEventTranslator t;
    // Minimising a window can bring both events, so only the first may report a pause, or the
    // hooks would run twice.
    EXPECT_EQ(t.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)), L::Pause);
    EXPECT_EQ(t.Handle(Window(SDL_WINDOWEVENT_MINIMIZED)), L::None);  // already paused
    EXPECT_TRUE(t.paused());
    // Either returning event is enough to resume; the one that follows finds the game running and
    // reports nothing.
    EXPECT_EQ(t.Handle(Window(SDL_WINDOWEVENT_RESTORED)), L::Resume);
    EXPECT_EQ(t.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED)), L::None);
    EXPECT_EQ(t.Handle(Window(SDL_WINDOWEVENT_CLOSE)), L::Close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(t.Handle(quit), L::Close);
}

// Global because the scene loader creates the probes, which leaves the test no way to hand them a
// pointer. It is null outside the WindowToGame tests, and the probes then record nothing.
std::vector<std::string>* gHits = nullptr;

// Writes down what reaches it: its label alone for a click, the label with a suffix for a pause or
// resume.
class HitProbe : public Component {
    VELMORA_COMPONENT(HitProbe)
  public:
    static void Bind(ClassBinder<HitProbe>& b) {
        // These names are the ones the scene's JSON uses, "label" as a field and "Hit" as the call
        // of onClick.
        b.Field("label", &HitProbe::label).Op("Hit", &HitProbe::Hit);
    }
    std::string label;
    void Hit() {
        if (gHits) gHits->push_back(label);
    }
    void OnPause(bool paused) override {
        if (gHits) gHits->push_back(label + (paused ? ":pause" : ":resume"));
    }
};

// Two buttons, the front one overlapping the back one's right half.
nlohmann::json Buttons() {
    // On the 1080 px canvas Back spans x 340 to 740 and Front 540 to 940, both y 860 to 1060, so
    // they share x 540 to 740. Front comes later among the children and so lies on top.
    return nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "rect": {"anchor": "stretch"}, "components": [{"class": "HitProbe", "label": "canvas"}, {"class": "EventSystem"}],
       "children": [
        {"name": "Back", "rect": {"anchor": "center", "size": [400, 200]},
         "components": [{"class": "Image"}, {"class": "HitProbe", "label": "back"},
                        {"class": "Button", "onClick": [{"target": "Canvas/Back", "class": "HitProbe", "call": "Hit"}]}]},
        {"name": "Front", "rect": {"anchor": "center", "pos": [200, 0], "size": [400, 200]},
         "components": [{"class": "Image"}, {"class": "HitProbe", "label": "front"},
                        {"class": "Button", "onClick": [{"target": "Canvas/Front", "class": "HitProbe", "call": "Hit"}]}]}
       ]}]})");
}

struct WindowToGame : ::testing::Test {
    // Declared before the world, so it outlives the probes that write to it.
    std::vector<std::string> hits;
    testing::TestWorld world{{.scenes = {{"Buttons", Buttons()}}}};
    SdlEventTranslator t;
    void SetUp() override {
        gHits = &hits;
        // The class must be registered before the load, since the scene names it.
        world.registry.Register<HitProbe>();
        world.Load("Buttons");
        world.Frames(1);
        // A half-size window, landscape: the canvas is 304 x 540 pixels with bars left and right.
        t.SetGeometry(Letterbox::Fit(960, 540, 1080, 1920), 1, 1);
    }
    // Cleared before the members are destroyed, so nothing is recorded while the world goes down.
    void TearDown() override { gHits = nullptr; }
    // Clicks at a canvas point, going through the window's pixels.
    void ClickCanvas(Vec2 canvas) {
        // Must be the same fit as in SetUp, or the click would be turned back into another canvas
        // point.
        const Letterbox b = Letterbox::Fit(960, 540, 1080, 1920);
        int x = static_cast<int>(std::lround(b.offsetX + canvas.x * b.scale));
        // Canvas y runs upwards and window y downwards, hence the flip. At scale 0.28125 the
        // canvas point (690, 960) becomes the pixel (522, 270).
        int y = static_cast<int>(std::lround(b.offsetY + (1920 - canvas.y) * b.scale));
        t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        t.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y));
        // The press and the release take a frame each; the third step leaves one to spare.
        for (int i = 0; i < 3; ++i) world.engine().Step(1.f / 60, t.TakeFrameEvents(), t.TakeBack());
    }
};

TEST_F(WindowToGame, ClickReachesTheButtonUnderItNotTheOneBehind) {
    // x = 690 lies inside both buttons.
    ClickCanvas({540 + 150, 960});  // where both overlap
    EXPECT_EQ(hits, (std::vector<std::string>{"front"}));
    hits.clear();
    // x = 390 is left of Front's edge at 540, so only Back is there.
    ClickCanvas({540 - 150, 960});  // the back one's own part
    EXPECT_EQ(hits, (std::vector<std::string>{"back"}));
    hits.clear();
    ClickCanvas({100, 100});  // neither
    EXPECT_TRUE(hits.empty());
}

TEST_F(WindowToGame, MinimisingAndRestoringReachThePauseHooks) {
    using L = SdlEventTranslator::Lifecycle;
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        L l = t.Handle(Window(what));
        // Each event has to change the state; otherwise the line below would take None for a
        // resume.
        ASSERT_NE(l, L::None);
        world.engine().Pause(l == L::Pause);
    }
    // The parent is told before its children, and the children in scene order.
    EXPECT_EQ(hits, (std::vector<std::string>{"canvas:pause", "back:pause", "front:pause", "canvas:resume",
                                              "back:resume", "front:resume"}));
}

}  // namespace
}  // namespace velmora
