// The frame loop: hook order, first-frame hook once, waits of game seconds, time scale, destruction.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/sequences/sequence.h"
#include "support/test_world.h"

namespace velmora {
namespace {

std::vector<std::string>* gTrace = nullptr;

class Probe : public Component {
    VELMORA_COMPONENT(Probe)
  public:
    static void Bind(ClassBinder<Probe>& b) {
        b.Field("label", &Probe::label).Field("waitSeconds", &Probe::waitSeconds);
        b.Op("Wait", &Probe::Wait).Op("Boom", &Probe::Boom);
    }
    std::string label;
    float waitSeconds = 0.05f;
    int frames = 0;
    long long resumedAtFrame = -1;
    void Note(const std::string& what) {
        if (gTrace) gTrace->push_back(label + ":" + what);
    }
    void OnCreated() override { Note("created"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        ++frames;
        if (frames == 1) Note("frame");
    }
    void OnDestroyed() override { Note("destroyed"); }
    Sequence Wait() {
        Note("wait-start");
        co_await WaitSeconds(waitSeconds);
        resumedAtFrame = engine().time().frameCount;
        Note("wait-end");
    }
    void Boom() { throw std::runtime_error("boom"); }
};

nlohmann::json ProbeScene() {
    return nlohmann::json::parse(R"({
      "objects": [
        {"name": "A", "components": [{"class": "Probe", "label": "a"}],
         "children": [{"name": "Hidden", "active": false, "components": [{"class": "Probe", "label": "h"}]}]},
        {"name": "B", "components": [{"class": "Probe", "label": "b"}]}
      ]})");
}

struct FrameLoop : ::testing::Test {
    std::vector<std::string> trace;
    testing::TestWorld world{{.scenes = {{"Probe", ProbeScene()}}}};
    void SetUp() override {
        gTrace = &trace;
        world.registry.Register<Probe>();
        world.Load("Probe");
    }
    void TearDown() override { gTrace = nullptr; }
};

TEST_F(FrameLoop, CreationInTreeOrderThenFirstFrameBeforeEveryFrame) {
    EXPECT_EQ(trace, (std::vector<std::string>{"a:created", "b:created"}));
    world.Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:created", "b:created", "a:first", "b:first", "a:frame",
                                               "b:frame"}));
    // An inactive object's behaviour is created when it first becomes active, and starts on the next frame.
    trace.clear();
    world.At("A/Hidden").SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"h:created"}));
    world.Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"h:created", "h:first", "h:frame"}));
}

TEST_F(FrameLoop, WaitResumesOnFirstFrameAfterItsTimeAndStallsAtTimeScaleZero) {
    auto* p = world.At("A").Get<Probe>();
    world.Frames(1);
    p->StartSequence("Wait", Value());
    EXPECT_EQ(trace.back(), "a:wait-start");  // the first step runs at once
    long long start = world.engine().time().frameCount;
    world.engine().time().timeScale = 0;
    world.Frames(30);
    EXPECT_EQ(p->resumedAtFrame, -1);
    world.engine().time().timeScale = 1;
    world.Frames(10);
    // Three frames of 1/60 s (as floats) make just over 0.05 s: the wait ends on the third running frame.
    EXPECT_EQ(p->resumedAtFrame, start + 30 + 3);
}

TEST_F(FrameLoop, DestroyingAnObjectEndsItsSequencesAtTheEndOfTheFrame) {
    auto* p = world.At("B").Get<Probe>();
    world.Frames(1);
    p->StartSequence("Wait", Value());
    Handle<Probe> h = HandleOf(p);
    world.engine().Destroy(world.At("B"));
    EXPECT_TRUE(h);  // still there until the frame ends
    world.Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
    EXPECT_EQ(trace.back(), "b:destroyed");
}

// Objects destroyed together go in the order asked, each destruction hook once, also for an object whose
// parent goes in the same frame.
TEST_F(FrameLoop, ObjectsDestroyedTogetherHaveTheirHooksOnceEach) {
    world.At("A/Hidden").SetActive(true);
    world.Frames(1);
    trace.clear();
    Handle<GameObject> hidden = world.At("A/Hidden").handle();
    world.engine().Destroy(world.At("A/Hidden"));
    world.engine().Destroy(world.At("B"));
    world.engine().Destroy(world.At("A"));
    world.Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"h:destroyed", "b:destroyed", "a:destroyed"}));
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(world.engine().CurrentScene()->roots().empty());
}

TEST_F(FrameLoop, AFailingCallIsLoggedAndTheGameGoesOn) {
    auto* p = world.At("A").Get<Probe>();
    p->CallLater("Boom", 0.1f);
    world.Frames(10);
    EXPECT_TRUE(world.LogHas("Failure in Probe.Boom: boom"));
    int before = p->frames;
    world.Frames(1);
    EXPECT_EQ(p->frames, before + 1);
}

TEST_F(FrameLoop, RootLookupSeesActiveObjectsOnlyButLookupBelowSeesAll) {
    EXPECT_EQ(world.engine().Find("A/Hidden"), nullptr);
    EXPECT_NE(world.At("A").Find("Hidden"), nullptr);
    world.At("A/Hidden").SetActive(true);
    EXPECT_NE(world.engine().Find("A/Hidden"), nullptr);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Each pause and quit hook adds components and objects: the pass walks the components there were when it
// began, so the lists it walks never change under it and the new components wait for the next pass.
class Grower : public Component {
    VELMORA_COMPONENT(Grower)
  public:
    static void Bind(ClassBinder<Grower>&) {}
    static inline int pauses = 0, quits = 0;
    void OnPause(bool) override {
        ++pauses;
        Grow();
    }
    void OnQuit() override {
        ++quits;
        Grow();
    }
    void Grow() {
        for (int i = 0; i < 32; ++i) gameObject().Add<Grower>();
        gameObject().CreateChild("more")->Add<Grower>();
        gameObject().scene()->CreateRoot("root")->Add<Grower>();
    }
};

TEST(PauseAndQuit, HooksThatAddComponentsDoNotChangeThePassTheyAreIn) {
    testing::TestWorld world{{.scenes = {{"G", nlohmann::json::parse(R"({"objects": [
        {"name": "G", "components": [{"class": "Grower"}]}, {"name": "H", "components": [{"class": "Grower"}]}]})")}}}};
    world.registry.Register<Grower>();
    world.Load("G");
    auto growers = [&] {
        int n = 0;
        world.engine().ForEachObject(true,
                                     [&](GameObject& o) { n += static_cast<int>(o.components().size()); });
        return n;
    };
    Grower::pauses = Grower::quits = 0;
    world.engine().Pause(true);
    EXPECT_EQ(Grower::pauses, 2);
    EXPECT_EQ(growers(), 2 + 2 * 34);
    world.engine().Pause(false);
    EXPECT_EQ(Grower::pauses, 2 + 70);
    const int before = growers();
    world.engine().Quit();
    EXPECT_EQ(Grower::quits, before);
}

}  // namespace
}  // namespace velmora
