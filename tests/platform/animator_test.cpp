// The animator: states play from their start, events fire once each for keys inside the interval just
// played and never across a jump, the flag picks states, tracks move what they name.
#include "platform/ui/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/ui/canvas_group.h"
#include "support/test_world.h"

namespace velmora {
namespace {

class EventProbe : public Component {
    VELMORA_COMPONENT(EventProbe)
  public:
    static void Bind(ClassBinder<EventProbe>& b) { b.Op("Hit", &EventProbe::Hit); }
    std::vector<int> hits;
    int jumpOn = -1;  // the event that makes the animator jump to "Close"
    void Hit(int n) {
        hits.push_back(n);
        if (n == jumpOn) gameObject().Get<Animator>()->Play("Close");
    }
};

// Times are sixteenths of a second, exact in binary, so a frame of 1/16 s lands on every key.
nlohmann::json PanelScene() {
    return nlohmann::json::parse(R"({
      "objects": [{"name": "Panel", "components": [{"class": "Animator", "controller": "panel"}, {"class": "EventProbe"}],
                   "children": [{"name": "Child"}]}],
      "animators": {"panel": {"flag": "IsOpen", "onTrue": "Open", "onFalse": "Close", "default": "Closed", "states": {
        "Closed": {"duration": 0, "tracks": {"scale": [[0, 0.5]]}},
        "Open": {"duration": 0.25, "next": "Idle",
                 "tracks": {"scale": [[0, 0.75], [0.25, 1.0]], "alpha": [[0, 0], [0.25, 1]], "Child:position": [[0, [0, -200]], [0.25, [0, 0]]]},
                 "events": [{"time": 0, "class": "EventProbe", "call": "Hit", "arg": 0},
                            {"time": 0.125, "class": "EventProbe", "call": "Hit", "arg": 1},
                            {"time": 0.25, "class": "EventProbe", "call": "Hit", "arg": 2}]},
        "Idle": {"duration": 1, "loop": true, "events": [{"time": 0.5, "class": "EventProbe", "call": "Hit", "arg": 50}]},
        "Close": {"duration": 0.25, "tracks": {"alpha": [[0, 1], [0.25, 0]], "Child:active": [[0, true], [0.25, false]]},
                  "events": [{"time": 0.1875, "class": "EventProbe", "call": "Hit", "arg": 20}]}}}}})");
}

struct AnimatorTest : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Panel", PanelScene()}}}};
    Animator* anim = nullptr;
    EventProbe* probe = nullptr;
    static constexpr float kDt = 1.f / 16.f;
    void SetUp() override {
        world.registry.Register<EventProbe>();
        world.Load("Panel");
        anim = world.At("Panel").Get<Animator>();
        probe = world.At("Panel").Get<EventProbe>();
    }
    void Frames(int n) { world.Frames(n, kDt); }
};

TEST_F(AnimatorTest, TheDefaultStatePlaysWhenTheObjectAppears) {
    EXPECT_EQ(anim->CurrentState(), "Closed");
    EXPECT_FLOAT_EQ(world.At("Panel").rect().localScale.x, 0.5f);  // laid out before the first frame
}

TEST_F(AnimatorTest, TheFlagPicksTheStateAndEventsFireOnceEach) {
    anim->SetBool("IsOpen", true);
    EXPECT_TRUE(anim->GetBool("IsOpen"));
    EXPECT_EQ(anim->CurrentState(), "Open");
    Frames(1);
    EXPECT_EQ(probe->hits, std::vector<int>{0});
    Frames(1);
    EXPECT_EQ(probe->hits, (std::vector<int>{0, 1}));
    Frames(2);
    EXPECT_EQ(probe->hits, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(anim->CurrentState(), "Idle");  // the state's successor
    anim->SetBool("IsOpen", true);            // no change, no replay
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetBool("Other", false);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetBool("IsOpen", false);
    EXPECT_EQ(anim->CurrentState(), "Close");
    Frames(4);
    EXPECT_EQ(probe->hits, (std::vector<int>{0, 1, 2, 20}));
}

TEST_F(AnimatorTest, PlayStartsFromTheBeginningAgain) {
    anim->Play("Open");
    Frames(3);
    ASSERT_EQ(probe->hits, (std::vector<int>{0, 1}));
    anim->Play("Open");
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.f);
    Frames(1);
    EXPECT_EQ(probe->hits, (std::vector<int>{0, 1, 0}));
    EXPECT_THROW(anim->Play("Opne"), std::invalid_argument);
    EXPECT_EQ(anim->CurrentState(), "Open");
}

TEST_F(AnimatorTest, AJumpNeverFiresTheEventsItSkips) {
    anim->Play("Open");
    Frames(1);
    anim->Play("Close");
    Frames(4);
    EXPECT_EQ(probe->hits, (std::vector<int>{0, 20}));
}

TEST_F(AnimatorTest, AnEventThatJumpsEndsTheEventsOfThatInterval) {
    probe->jumpOn = 1;
    anim->Play("Open");
    world.Frames(1, 0.25f);  // one long frame covers all three keys
    EXPECT_EQ(probe->hits, (std::vector<int>{0, 1}));
    EXPECT_EQ(anim->CurrentState(), "Close");
}

TEST_F(AnimatorTest, ALoopingStateFiresItsEventsOncePerLoop) {
    anim->Play("Idle");
    Frames(32);  // two seconds
    EXPECT_EQ(probe->hits, (std::vector<int>{50, 50}));
}

TEST_F(AnimatorTest, TracksMoveScaleFadeAndSwitchWhatTheyName) {
    anim->Play("Open");
    Frames(2);  // halfway
    GameObject& panel = world.At("Panel");
    EXPECT_FLOAT_EQ(panel.rect().localScale.x, 0.875f);
    ASSERT_NE(panel.Get<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(panel.Get<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(world.At("Panel/Child").rect().anchoredPosition.y, -100.f);
    anim->Play("Close");
    Frames(1);
    EXPECT_TRUE(world.At("Panel/Child").activeSelf());
    Frames(4);
    EXPECT_FALSE(world.At("Panel/Child").activeSelf());
    EXPECT_FLOAT_EQ(panel.Get<CanvasGroup>()->alpha, 0.f);
}

TEST_F(AnimatorTest, StoppedGameTimeHoldsTheAnimation) {
    anim->Play("Open");
    world.engine().time().timeScale = 0;
    Frames(10);
    EXPECT_EQ(probe->hits, std::vector<int>{0});  // the start, and nothing further
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.f);
    world.engine().time().timeScale = 1;
    Frames(4);
    EXPECT_EQ(probe->hits, (std::vector<int>{0, 1, 2}));
}

TEST_F(AnimatorTest, ComingBackOnStartsTheControllerAfresh) {
    anim->SetBool("IsOpen", true);
    Frames(2);
    world.At("Panel").SetActive(false);
    world.At("Panel").SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Closed");
    EXPECT_FALSE(anim->GetBool("IsOpen"));
}

// A panel that slides in and out: "Leave" starts from wherever the panel is, so sending it away halfway
// through its arrival moves it on from there instead of jumping back to its resting place first.
nlohmann::json SlideScene() {
    return nlohmann::json::parse(R"({
      "objects": [{"name": "Panel", "rect": {"pos": [600, 0]}, "components": [{"class": "Animator", "controller": "slide"}]}],
      "animators": {"slide": {"states": {
        "Arrive": {"duration": 0.25, "tracks": {"position": [[0, [600, 0]], [0.25, [0, 0]]]}},
        "Leave": {"duration": 0.25, "tracks": {"position": [[0, "start"], [0.25, [600, 0]]], "alpha": [[0, "start"], [0.25, 0]]}}}}}})");
}

TEST(AnimatorStartKeys, AStartKeyTakesTheValueThePropertyHadWhenTheStatePlayed) {
    testing::TestWorld world{{.scenes = {{"Slide", SlideScene()}}}};
    world.Load("Slide");
    GameObject& panel = world.At("Panel");
    Animator* anim = panel.Get<Animator>();
    anim->Play("Arrive");
    world.Frames(2, 1.f / 16.f);  // halfway in
    EXPECT_FLOAT_EQ(panel.rect().anchoredPosition.x, 300.f);
    anim->Play("Leave");
    world.Frames(1, 1.f / 16.f);  // a quarter of the way from 300 to 600, not from 0
    EXPECT_FLOAT_EQ(panel.rect().anchoredPosition.x, 375.f);
    ASSERT_NE(panel.Get<CanvasGroup>(), nullptr);  // no group before: it started fully shown
    EXPECT_FLOAT_EQ(panel.Get<CanvasGroup>()->alpha, 0.75f);
    world.Frames(3, 1.f / 16.f);
    EXPECT_FLOAT_EQ(panel.rect().anchoredPosition.x, 600.f);
}

TEST(AnimatorStartKeys, AnyOtherWordIsBrokenContent) {
    auto scene = SlideScene();
    scene["animators"]["slide"]["states"]["Leave"]["tracks"]["position"][0][1] = "strat";
    testing::TestWorld world{{.scenes = {{"Slide", scene}}}};
    EXPECT_ANY_THROW(world.Load("Slide"));
}

// A panel whose pieces are roots of their own (found from the scene root) still brings them in with it.
TEST(AnimatorRootTracks, ATrackFromTheSceneRootMovesAnObjectOutsideTheAnimatorsTree) {
    auto scene = nlohmann::json::parse(R"({
      "objects": [{"name": "Panel", "components": [{"class": "Animator", "controller": "panel"}]},
                  {"name": "Piece", "active": false, "children": [{"name": "Part"}]},
                  {"name": "Other"}],
      "animators": {"panel": {"states": {
        "Arrive": {"duration": 0.25, "tracks": {"/Piece:active": [[0, true]], "/Piece:position": [[0, [0, -200]], [0.25, [0, 0]]],
                                                "/Piece/Part:alpha": [[0, 0], [0.25, 1]], "/Missing:scale": [[0, 2]]}}}}}})");
    testing::TestWorld world{{.scenes = {{"Pieces", scene}}}};
    world.Load("Pieces");
    world.At("Panel").Get<Animator>()->Play("Arrive");
    world.Frames(2, 1.f / 16.f);
    GameObject& piece = world.At("Piece");
    EXPECT_TRUE(piece.activeSelf());  // reached while it was off
    EXPECT_FLOAT_EQ(piece.rect().anchoredPosition.y, -100.f);
    EXPECT_FLOAT_EQ(world.At("Piece/Part").Get<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(world.At("Other").rect().localScale.x, 1.f);  // a missing root is passed over
}

class ObjectProbe : public Component {
    VELMORA_COMPONENT(ObjectProbe)
  public:
    static void Bind(ClassBinder<ObjectProbe>& b) { b.Op("Take", &ObjectProbe::Take); }
    std::vector<GameObject*> taken;
    void Take(GameObject* obj) { taken.push_back(obj); }
};

// A shared controller's event names its object by a path from the root of the scene that plays it: each
// scene's animator hands over that scene's object, and a scene without it is refused where it plays.
TEST(AnimatorEventObjects, ArriveAsTheObjectOfTheSceneThatPlays) {
    auto scene = [](const char* root) {
        return nlohmann::json{
            {"objects",
             {{{"name", "Holder"},
               {"components",
                {{{"class", "Animator"}, {"controller", "events"}}, {{"class", "ObjectProbe"}}}}},
              {{"name", root}, {"active", false}, {"children", {{{"name", "Inner"}}}}}}}};
    };
    testing::TestWorld world(
        {.scenes = {{"One", scene("Target")}, {"Two", scene("Target")}, {"Bad", scene("Other")}},
         .animators = {{"events", nlohmann::json::parse(R"({"default": "Go", "states": {"Go":
                                  {"duration": 1, "events": [{"time": 0, "class": "ObjectProbe", "call": "Take",
                                                              "arg": "Target/Inner"}]}}})")}}});
    world.registry.Register<ObjectProbe>();
    for (const char* name : {"One", "Two"}) {
        world.Load(name);
        world.Frames(2);
        EXPECT_EQ(world.At("Holder").Get<ObjectProbe>()->taken,
                  std::vector<GameObject*>{&world.At("Target/Inner")})
            << name;
    }
    try {
        world.Load("Bad");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "content/scenes/Bad.json: objects[0](Holder).components[0](Animator).controller(events)."
                     "states.Go.events[0].arg: no object at path \"Target/Inner\"");
    }
}

}  // namespace
}  // namespace velmora
