// The object tree: handles after destruction, path lookup, objects that survive scene loads, and when
// plain and asynchronous scene loads take effect.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/sequences/sequence.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// Points at the running fixture's life list, where the Marker hooks add their lines in order.
// While it is null the hooks record nothing.
std::vector<std::string>* gLife = nullptr;

// A probe component: it counts its hook calls and writes them to gLife as "label:event", so a test
// can check both how often and in what order things happened.
class Marker : public Component {
    VELMORA_COMPONENT(Marker)
  public:
    // The label field is filled from the scene's JSON, and Hello gets a name so that CallLater can
    // reach it by string.
    static void Bind(ClassBinder<Marker>& b) { b.Field("label", &Marker::label).Op("Hello", &Marker::Hello); }
    std::string label;
    int frames = 0;
    int created = 0;
    std::function<void(Marker&)> onFrame;  // what the next frame hook does, once
    void OnCreated() override {
        ++created;
        if (gLife) gLife->push_back(label + ":created");
    }
    void OnFrame() override {
        ++frames;
        // The function is moved out before it is called, so it runs for one frame only, and a new
        // one set from inside the call would not be wiped afterwards.
        if (auto fn = std::exchange(onFrame, nullptr)) fn(*this);
    }
    void OnDestroyed() override {
        if (gLife) gLife->push_back(label + ":destroyed");
    }
    void Hello() {
        if (gLife) gLife->push_back(label + ":hello");
    }
};

// Hidden is inactive, so Deep below it is active itself but not in the hierarchy. Of the two Twins
// the inactive one comes first, which separates lookups that skip inactive objects from those that
// take the first match. The order of the objects also fixes the order of the destruction lines
// expected later.
nlohmann::json SceneA() {
    return nlohmann::json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"class": "Marker", "label": "canvas"}], "children": [
            {"name": "Menu", "children": [
                {"name": "Hidden", "active": false, "children": [{"name": "Deep", "components": [{"class": "Marker", "label": "deep"}]}]},
                {"name": "Twin", "active": false, "components": [{"class": "Marker", "label": "twin-off"}]},
                {"name": "Twin", "components": [{"class": "Marker", "label": "twin-on"}]}]}]},
        {"name": "Keeper", "components": [{"class": "Marker", "label": "keeper"}], "children": [{"name": "Child"}]},
        {"name": "Off", "active": false}]})");
}

nlohmann::json SceneB() {
    return nlohmann::json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"class": "Marker", "label": "canvas-b"}]}]})");
}

// Starts each test with scene A loaded and the hook lines of that load already in life. The Broken
// scene carries a key that objects do not have, so it parses as JSON but fails when the scene is
// built.
struct TreeTest : ::testing::Test {
    std::vector<std::string> life;
    testing::TestWorld world{
        {.scenes = {{"A", SceneA()},
                    {"B", SceneB()},
                    {"Broken", nlohmann::json::parse(R"({"objects": [{"name": "X", "colour": 1}]})")}}}};
    Engine& engine() { return world.engine(); }
    void SetUp() override {
        // Registration has to come before the load, because the scene names Marker by its class
        // string. gLife is also set first, so that the created lines of the load are recorded.
        world.registry.Register<Marker>();
        gLife = &life;
        world.Load("A");
    }
    // Runs before the fixture's members are destroyed, so hooks that fire while the world is taken
    // down find no list to write to.
    void TearDown() override { gLife = nullptr; }
};

// --- handles ---

TEST_F(TreeTest, HandlesResolveToNothingOnceTheirTargetIsDestroyed) {
    GameObject& menu = world.At("Canvas/Menu");
    Handle<GameObject> menuH = menu.handle();
    Handle<GameObject> deepH = world.At("Canvas/Menu/Hidden/Deep").handle();
    // Takes the first Twin, the inactive one, so the handle to a component is tested on an object
    // that was never active.
    Handle<Marker> twinH = world.At("Canvas/Menu").Find("Twin")->GetHandle<Marker>();
    engine().Destroy(menu);
    EXPECT_TRUE(menuH && deepH && twinH);              // destruction takes effect at the end of the frame
    EXPECT_EQ(engine().Find("Canvas/Menu"), nullptr);  // but lookups no longer see it
    world.Frames(1);
    EXPECT_FALSE(menuH);
    EXPECT_FALSE(deepH);
    EXPECT_FALSE(twinH);
    // WasSet stays true after the target has gone, which tells a lost target from a handle that
    // was never given one. Following either kind throws the same exception type.
    EXPECT_TRUE(menuH.WasSet());
    EXPECT_THROW(menuH->name(), MissingReference);
    EXPECT_THROW((void)twinH->label, MissingReference);
    try {
        twinH->Hello();
    } catch (const MissingReference& e) {
        EXPECT_EQ(std::string(e.what()), "The object of type 'Marker' has been destroyed or was never set");
    }
    Handle<GameObject> never;
    EXPECT_FALSE(never.WasSet());
    EXPECT_THROW(never->name(), MissingReference);
    EXPECT_NE(engine().Find("Canvas"), nullptr);
}

TEST_F(TreeTest, DestroyingAnObjectEndsItsDelayedCallsAndRunsItsHooksOnce) {
    auto* canvas = world.At("Canvas").Get<Marker>();
    // The call is still pending when its object is destroyed. If it outlived the object,
    // "canvas:hello" would turn up in life or the scheduler would still count one delayed call.
    canvas->CallLater("Hello", 0.1f);
    GameObject& obj = world.At("Canvas");
    engine().Destroy(obj);
    engine().Destroy(obj);  // twice is once
    world.Frames(20);
    EXPECT_EQ(std::count(life.begin(), life.end(), "canvas:destroyed"), 1);
    EXPECT_EQ(std::count(life.begin(), life.end(), "canvas:hello"), 0);
    EXPECT_EQ(std::count(life.begin(), life.end(), "deep:destroyed"),
              0);  // never created, so never destroyed
    EXPECT_EQ(engine().scheduler().delayedCallCount(), 0u);
}

// --- lookup ---

TEST_F(TreeTest, LookupFromTheRootSeesActiveObjectsOnly) {
    EXPECT_NE(engine().Find("Canvas/Menu"), nullptr);
    // A leading slash is accepted and means the same path from the root.
    EXPECT_NE(engine().Find("/Canvas/Menu"), nullptr);
    EXPECT_EQ(engine().Find("Canvas/Menu/Hidden"), nullptr);
    EXPECT_EQ(engine().Find("Canvas/Menu/Hidden/Deep"), nullptr);  // active itself, below an inactive one
    EXPECT_EQ(engine().Find("Off"), nullptr);
    EXPECT_EQ(engine().Find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(engine().Find("Menu"), nullptr);  // not a root
    // Of two siblings with one name, the active one is found.
    GameObject* twin = engine().Find("Canvas/Menu/Twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->Get<Marker>()->label, "twin-on");
    EXPECT_EQ(engine().FindFirst<Marker>()->label, "canvas");
}

TEST_F(TreeTest, LookupBelowAnObjectSeesEveryChild) {
    GameObject& menu = world.At("Canvas/Menu");
    // The search starts at the children of menu, and inactive objects along the way do not stop
    // it, unlike engine().Find.
    ASSERT_NE(menu.Find("Hidden/Deep"), nullptr);
    EXPECT_EQ(menu.Find("Hidden/Deep")->Path(), "Canvas/Menu/Hidden/Deep");
    EXPECT_EQ(menu.Find("Twin")->Get<Marker>()->label, "twin-off");  // the first of that name
    EXPECT_EQ(menu.Find("Hidden/Nothing"), nullptr);
    EXPECT_EQ(menu.Find(""), nullptr);
    // FindAny searches from the root as Find does, but also returns inactive objects and those
    // below them.
    EXPECT_NE(engine().FindAny("Off"), nullptr);
    EXPECT_NE(engine().FindAny("Canvas/Menu/Hidden/Deep"), nullptr);
    // Menu has three children, Hidden and the two Twins, so valid indices run from 0 to 2 and 3 is
    // the first one out of range.
    EXPECT_THROW(menu.child(3), std::out_of_range);
    EXPECT_EQ(menu.child(2)->name(), "Twin");
}

TEST_F(TreeTest, ActivationCreatesLateBehavioursAndGatesTheirFrames) {
    GameObject& hidden = world.At("Canvas/Menu/Hidden");
    auto* deep = world.At("Canvas/Menu/Hidden/Deep").Get<Marker>();
    // The component already exists and can be fetched, but its OnCreated waits until the object is
    // first active in the hierarchy.
    EXPECT_EQ(deep->created, 0);
    EXPECT_TRUE(deep->gameObject().activeSelf());
    EXPECT_FALSE(deep->gameObject().activeInHierarchy());
    world.Frames(3);
    EXPECT_EQ(deep->frames, 0);
    hidden.SetActive(true);
    // OnCreated runs inside SetActive itself: no frame has passed between the two lines.
    EXPECT_EQ(deep->created, 1);
    world.Frames(2);
    EXPECT_EQ(deep->frames, 2);
    hidden.SetActive(false);
    world.Frames(2);
    EXPECT_EQ(deep->frames, 2);
    hidden.SetActive(true);
    EXPECT_EQ(deep->created, 1);  // created once only
}

// --- surviving scene loads ---

TEST_F(TreeTest, AMarkedObjectSurvivesSceneLoadsAndIsFoundFromTheRoot) {
    GameObject& keeper = world.At("Keeper");
    auto* marker = keeper.Get<Marker>();
    Handle<Marker> keeperH = HandleOf(marker);
    Handle<GameObject> canvasA = world.At("Canvas").handle();
    // Only Keeper is marked, so Canvas from the same scene serves as the contrast: its handle is
    // empty after the load, while Keeper's still resolves.
    engine().MarkSurvive(keeper);
    world.Frames(2);
    engine().LoadScene("B");
    world.Frames(1);
    EXPECT_EQ(engine().CurrentSceneName(), "B");
    EXPECT_FALSE(canvasA);
    ASSERT_TRUE(keeperH);
    EXPECT_EQ(keeperH->created, 1);  // not created again
    // Compares addresses: the child found from the root is the very object that was there before
    // the load, not a copy.
    EXPECT_EQ(engine().Find("Keeper/Child"), &*keeper.Find("Child"));
    EXPECT_EQ(keeper.scene()->name(), Engine::kSurvivingSceneName);
    // The count is taken after the load, so the next check shows that a surviving object still
    // gets one frame hook per frame.
    int before = keeperH->frames;
    world.Frames(1);
    EXPECT_EQ(keeperH->frames, before + 1);
    // The current scene is searched first.
    EXPECT_EQ(engine().Find("Canvas")->Get<Marker>()->label, "canvas-b");
    EXPECT_EQ(engine().FindFirst<Marker>()->label, "canvas-b");
}

TEST_F(TreeTest, MarkingAChildMovesItToTheSurvivingSceneAsARoot) {
    GameObject& deep = world.At("Canvas/Menu/Hidden/Deep");
    // The move happens during the call, before any load. It also frees Deep from its inactive
    // parent, which is why the root lookup at the end can find it.
    engine().MarkSurvive(deep);
    EXPECT_EQ(deep.parent(), nullptr);
    EXPECT_EQ(deep.Path(), "Deep");
    EXPECT_EQ(world.At("Canvas/Menu/Hidden").childCount(), 0u);
    engine().LoadScene("B");
    world.Frames(1);
    EXPECT_NE(engine().Find("Deep"), nullptr);
}

// --- scene loads ---

TEST_F(TreeTest, APlainLoadTakesEffectAtTheEndOfTheFrameThatAskedForIt) {
    auto* canvas = world.At("Canvas").Get<Marker>();
    world.Frames(1);
    // Drops the lines from loading scene A, leaving only what the scene change itself causes.
    life.clear();
    std::string sceneAfterAsking;
    canvas->onFrame = [&](Marker& m) {
        m.engine().LoadScene("B");
        sceneAfterAsking = m.engine().CurrentSceneName();
    };
    world.Frames(1);
    // Inside the hook that asked, the old scene is still current; the change shows only after the
    // frame has finished.
    EXPECT_EQ(sceneAfterAsking, "A");
    EXPECT_EQ(engine().CurrentSceneName(), "B");
    // The old scene is destroyed in tree order before the new one is created. "deep" and
    // "twin-off" are absent because they were never created, and Keeper goes too because nobody
    // marked it.
    EXPECT_EQ(life, (std::vector<std::string>{"canvas:destroyed", "twin-on:destroyed", "keeper:destroyed",
                                              "canvas-b:created"}));
}

TEST_F(TreeTest, AnAsynchronousLoadTakesEffectAtLeastOneFrameLater) {
    std::shared_ptr<AsyncLoad> op;
    // The returned operation is kept so that the test can follow isDone and progress across
    // frames.
    world.At("Canvas").Get<Marker>()->onFrame = [&](Marker& m) { op = m.engine().LoadSceneAsync("B"); };
    world.Frames(1);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(engine().CurrentSceneName(), "A");  // not at the end of the asking frame
    EXPECT_FALSE(op->isDone);
    EXPECT_FALSE(op->isDone);
    world.Frames(1);
    EXPECT_EQ(engine().CurrentSceneName(), "B");
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
}

TEST_F(TreeTest, AnUnknownSceneIsRefusedAtTheCall) {
    EXPECT_THROW(engine().LoadScene("Nowhere"), std::runtime_error);
    EXPECT_THROW(engine().LoadSceneAsync("../A"), std::runtime_error);
    // Names are matched as whole strings and not resolved as paths: read as a path, "A/../B" would
    // lead to the existing scene B, yet it is refused.
    EXPECT_THROW(engine().LoadScene("A/../B"), std::runtime_error);
    // A frame is run so that a load queued in spite of the exception would show itself.
    world.Frames(1);
    EXPECT_EQ(engine().CurrentSceneName(), "A");
}

TEST_F(TreeTest, ABrokenSceneIsLoggedAndTheCurrentOneStays) {
    // The call does not throw, since the name is known; the failure comes when the load takes
    // effect at the end of the frame.
    engine().LoadScene("Broken");
    world.Frames(1);
    EXPECT_EQ(engine().CurrentSceneName(), "A");
    EXPECT_NE(engine().Find("Canvas/Menu"), nullptr);
    bool logged = false;
    // rfind with position 0 only matches at the start, so this tests for a prefix and leaves the
    // wording after the field's path open.
    for (auto& l : world.logLines())
        logged = logged ||
                 l.rfind("Failure in scene load: content/scenes/Broken.json: objects[0](X).colour: ", 0) == 0;
    EXPECT_TRUE(logged);
    // One more frame shows that the failed load is not left pending.
    world.Frames(1);
    EXPECT_EQ(engine().CurrentSceneName(), "A");
}

}  // namespace
}  // namespace velmora
