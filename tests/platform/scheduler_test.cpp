// The scheduler: where in the frame each kind of wait resumes, calls by name after scaled time, and how a
// sequence ends (a failing step, stopping itself, its condition released).
#include "platform/sequences/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/os/renderer.h"
#include "platform/sequences/sequence.h"
#include "support/test_world.h"

namespace velmora {
namespace {

std::vector<std::string>* gTrace = nullptr;

void Note(const std::string& what) {
    if (gTrace) gTrace->push_back(what);
}

class Tracer : public Component {
    VELMORA_COMPONENT(Tracer)
  public:
    static void Bind(ClassBinder<Tracer>& b) {
        b.Field("label", &Tracer::label);
        b.Op("Ping", &Tracer::Ping).Op("Boom", &Tracer::Boom).Op("Count", &Tracer::Count);
    }
    std::string label;
    std::function<void(Tracer&)> onFrame;  // what this frame's hook does, once
    int counted = 0;

    void OnFrame() override {
        Note(label + ":frame");
        if (auto fn = std::exchange(onFrame, nullptr)) fn(*this);
    }
    void Ping() { Note(label + ":ping " + std::to_string(engine().time().frameCount)); }
    void Boom() { throw std::runtime_error("boom"); }
    Sequence Count(int n) {
        for (int i = 0; i < n; ++i) {
            ++counted;
            co_await WaitNextFrame{};
        }
    }

    Sequence NextFrame() {
        Note(label + ":start");
        co_await WaitNextFrame{};
        Note(label + ":next " + std::to_string(engine().time().frameCount));
    }
    Sequence EndOfFrame() {
        co_await WaitEndOfFrame{};
        Note(label + ":eof " + std::to_string(engine().time().frameCount));
    }
    Sequence FailAfter(float s) {
        co_await WaitSeconds(s);
        Note(label + ":failing");
        throw std::runtime_error("step broke");
    }
    Sequence Tick(int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitNextFrame{};
            Note(label + ":tick");
        }
    }
    // Waits until the other object is switched off; its condition fails once the object is gone.
    Sequence WaitForOff(Handle<GameObject> other) {
        co_await WaitUntil{[&] { return !other->activeSelf(); }};
        Note(label + ":resumed");
    }
    // Starts, on another component, a sequence whose first step stops this one (all of this component's
    // sequences, or this one by its handle) while this one's step is still on the stack.
    SequenceHandle mine;
    Sequence StartsItsStopper(Tracer* other, bool waitFirst, bool byHandle) {
        if (waitFirst) co_await WaitNextFrame{};
        other->StartSequence(other->Stopper(this, byHandle));
        Note(label + ":on to its wait");
        co_await WaitNextFrame{};
        Note(label + ":never");
    }
    Sequence Stopper(Tracer* target, bool byHandle) {
        if (byHandle)
            target->mine.Stop();
        else
            target->StopAllSequences();
        Note(label + ":stopped " + target->label);
        co_await WaitNextFrame{};
        Note(label + ":goes on");
    }

    Sequence Child(int ticks, bool fails, std::shared_ptr<int> held) {
        Note(label + ":child");
        for (int i = 0; i < ticks; ++i) {
            co_await WaitNextFrame{};
            Note(label + ":child tick");
        }
        if (fails) throw std::runtime_error("child broke");
        (void)held;
    }
    Sequence Parent(int ticks, bool fails, bool catches, std::shared_ptr<int> held) {
        Note(label + ":parent");
        if (!catches) {
            co_await Child(ticks, fails, held);
        } else {
            try {
                co_await Child(ticks, fails, held);
            } catch (const std::exception& e) {
                Note(label + ":caught " + e.what());
            }
        }
        Note(label + ":after child " + std::to_string(engine().time().frameCount));
        co_await WaitNextFrame{};
        Note(label + ":parent ends");
    }
    Sequence GrandParent(std::shared_ptr<int> held) { co_await Parent(100, false, false, held); }
    // Awaits a sequence of another component (which reads that component at every step).
    Sequence AwaitsOther(Tracer* other, bool catches, std::shared_ptr<int> held) {
        try {
            co_await other->Child(100, false, std::move(held));
        } catch (const std::exception& e) {
            Note(label + ":caught " + e.what());
            if (!catches) throw;
        }
        Note(label + ":after other");
    }
    Sequence AwaitsOtherStoppingItself(Tracer* other) {
        co_await other->StopsItselfAfter(1);
        Note(label + ":after other");
    }
    Sequence StopsItselfAfter(int ticks) {
        for (int i = 0; i < ticks; ++i) co_await WaitNextFrame{};
        StopAllSequences();
        Note(label + ":stopped itself");
        co_await WaitNextFrame{};
        Note(label + ":never");
    }

    Sequence StopSelf(bool waitFirst) {
        if (waitFirst) co_await WaitNextFrame{};
        StopAllSequences();
        Note(label + ":after-stop");  // the step goes on to its next wait
        co_await WaitNextFrame{};
        Note(label + ":never");
    }
};

class TraceRenderer : public NullRenderer {
  public:
    void BeginFrame(Color) override { Note("draw"); }
};

nlohmann::json TwoTracers() {
    return nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"class": "Tracer", "label": "a"}]},
        {"name": "B", "components": [{"class": "Tracer", "label": "b"}]}]})");
}

struct SchedulerTest : ::testing::Test {
    std::vector<std::string> trace;
    TraceRenderer renderer;
    testing::TestWorld world{{.scenes = {{"Two", TwoTracers()}}}};
    Tracer* a = nullptr;
    Tracer* b = nullptr;
    void SetUp() override {
        world.registry.Register<Tracer>();
        world.Load("Two");
        world.engine().services().renderer = &renderer;
        a = world.At("A").Get<Tracer>();
        b = world.At("B").Get<Tracer>();
        world.Frames(1);
        gTrace = &trace;
    }
    void TearDown() override { gTrace = nullptr; }
    long long frame() { return world.engine().time().frameCount; }
};

TEST_F(SchedulerTest, WaitingOneFrameResumesNextFrameAfterTheEveryFrameHooks) {
    a->onFrame = [](Tracer& t) { t.StartSequence(t.NextFrame()); };
    long long f = frame() + 1;
    world.Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:frame", "a:start", "b:frame", "draw", "a:frame", "b:frame",
                                               "a:next " + std::to_string(f + 1), "draw"}));
}

TEST_F(SchedulerTest, WaitingForTheEndOfTheFrameResumesAfterDrawingInTheSameFrame) {
    a->onFrame = [](Tracer& t) { t.StartSequence(t.EndOfFrame()); };
    long long f = frame() + 1;
    world.Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:frame", "b:frame", "draw", "a:eof " + std::to_string(f),
                                               "a:frame", "b:frame", "draw"}));
}

TEST_F(SchedulerTest, DrawingOnDemandAFrameIsDrawnOnlyWhenASequenceWaitsForItsEnd) {
    // How headless runs draw: a sequence waiting for the end of the frame may read the frame (a screen
    // capture), so that frame is drawn before it resumes; other frames are not drawn at all.
    world.engine().SetDrawEveryFrame(false);
    a->onFrame = [](Tracer& t) { t.StartSequence(t.EndOfFrame()); };
    long long f = frame() + 1;
    world.Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:frame", "b:frame", "draw", "a:eof " + std::to_string(f),
                                               "a:frame", "b:frame", "a:frame", "b:frame"}));
}

TEST_F(SchedulerTest, ACallByNameWaitsScaledGameTime) {
    world.engine().time().timeScale = 0.5f;
    a->CallLater("Ping", 0.5f);
    world.Seconds(0.9f);
    EXPECT_TRUE(std::none_of(trace.begin(), trace.end(), [](auto& l) { return l.rfind("a:ping", 0) == 0; }));
    world.engine().time().timeScale = 0;
    world.Seconds(5);
    EXPECT_TRUE(std::none_of(trace.begin(), trace.end(), [](auto& l) { return l.rfind("a:ping", 0) == 0; }));
    world.engine().time().timeScale = 0.5f;
    world.Seconds(0.2f);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](auto& l) { return l.rfind("a:ping", 0) == 0; }),
              1);
}

// A sequence and a delayed call belong to the component's life, not to its object's activity: switched
// off, the object's every-frame hook stops and its sequences and calls go on.
TEST_F(SchedulerTest, ADeactivatedObjectsSequencesAndDelayedCallsGoOnWhileItsFrameHookStops) {
    a->StartSequence(a->Count(3));
    a->CallLater("Ping", 0.05f);
    world.At("A").SetActive(false);
    trace.clear();
    world.Seconds(0.5f);
    EXPECT_EQ(a->counted, 3);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](auto& l) { return l.rfind("a:ping", 0) == 0; }),
              1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:frame"), 0);
}

TEST_F(SchedulerTest, ACallByAMisspeltNameIsAFailureOfThatCallOnly) {
    a->CallLater("Pnig", 0.1f);
    a->CallLater("Ping", 0.1f);
    world.Seconds(0.2f);
    EXPECT_TRUE(world.LogHas("Failure in Tracer.Pnig: Tracer has no operation \"Pnig\""));
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](auto& l) { return l.rfind("a:ping", 0) == 0; }),
              1);
}

TEST_F(SchedulerTest, ASequenceStartedByNameTakesItsArgument) {
    a->StartSequence("Count", Value(3));
    EXPECT_EQ(a->counted, 1);
    world.Frames(5);
    EXPECT_EQ(a->counted, 3);
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
}

TEST_F(SchedulerTest, AFailingStepEndsOnlyItsOwnSequence) {
    a->StartSequence(a->FailAfter(0.05f));
    a->StartSequence(a->Tick(10));
    b->StartSequence(b->Tick(10));
    world.Frames(12);
    EXPECT_TRUE(world.LogHas("Failure in Tracer sequence: step broke"));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:failing"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:tick"), 10);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "b:tick"), 10);
}

// A condition that fails (it touches an object that is gone) is a failing step like any other: it ends its
// own sequence, inside the frame, and the frame and the other sequences go on.
TEST_F(SchedulerTest, AFailingConditionEndsOnlyItsOwnSequence) {
    a->StartSequence(a->WaitForOff(world.At("B").handle()));
    a->StartSequence(a->Tick(5));
    world.Frames(1);
    world.engine().Destroy(world.At("B"));
    EXPECT_NO_THROW(world.Frames(5));
    EXPECT_TRUE(world.LogHas(
        "Failure in Tracer sequence: The object of type 'GameObject' has been destroyed or was never set"));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:resumed"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:tick"), 5);
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
}

TEST_F(SchedulerTest, ASequenceThatStopsItsComponentsSequencesEndsAtItsNextWait) {
    for (bool waitFirst : {true, false}) {
        trace.clear();
        a->StartSequence(a->Tick(5));
        b->StartSequence(b->Tick(5));
        a->StartSequence(a->StopSelf(waitFirst));
        world.Frames(4);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:after-stop"), 1) << waitFirst;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:never"), 0) << waitFirst;
        // Its sibling on the same component stops with it; the other component's goes on.
        EXPECT_LE(std::count(trace.begin(), trace.end(), "a:tick"), 1) << waitFirst;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "b:tick"), 4) << waitFirst;
        world.Frames(2);
        EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u) << waitFirst;
    }
}

struct StopCase {
    const char* name;
    bool waitFirst;  // the stopped sequence was resumed by the scheduler, not in its first step
    bool byHandle;   // stopped through its handle, not with all of its component's sequences
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopFromAStartedSequence : public SchedulerTest, public ::testing::WithParamInterface<StopCase> {};

// A's step starts B, and B's first step stops A: A's frame is on the stack below B's, so A ends when its
// step yields, and nothing of it is freed before.
TEST_P(StopFromAStartedSequence, EndsTheStoppedSequenceWhenItYields) {
    const StopCase& c = GetParam();
    a->StartSequence(a->Tick(5));
    SequenceHandle h = a->StartSequence(a->StartsItsStopper(b, c.waitFirst, c.byHandle));
    a->mine = h;
    EXPECT_EQ(h.IsRunning(), c.waitFirst);  // stopped in its first step: it has already ended
    world.Frames(4);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "b:stopped a"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:on to its wait"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:never"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "b:goes on"), 1);
    // A stop by handle ends that sequence only; a stop of the component ends its sibling too.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:tick"), c.byHandle ? 4 : (c.waitFirst ? 1 : 0));
    world.Frames(2);
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, StopFromAStartedSequence,
                         ::testing::Values(StopCase{"AllOfItsComponentsInItsFirstStep", false, false},
                                           StopCase{"AllOfItsComponentsOnceResumed", true, false},
                                           StopCase{"ByItsHandleOnceResumed", true, true}),
                         [](const ::testing::TestParamInfo<StopCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(SchedulerTest, AnAwaitedChildRunsItsFirstStepAtOnceAndItsParentGoesOnWhenItEnds) {
    a->StartSequence(a->Parent(2, false, false, nullptr));
    long long f = frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:parent", "a:child"}));
    world.Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:parent", "a:child", "a:frame", "b:frame", "a:child tick",
                                               "draw", "a:frame", "b:frame", "a:child tick",
                                               "a:after child " + std::to_string(f + 2), "draw", "a:frame",
                                               "b:frame", "a:parent ends", "draw"}));
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
}

// A child's failure goes on in its parent, at the co_await: the parent may catch it; if it does not, the
// parent fails too, logged once, and the component's other sequences go on.
TEST_F(SchedulerTest, AChildsFailureIsItsParentsToCatchOrToEndWith) {
    for (bool catches : {false, true}) {
        trace.clear();
        a->StartSequence(a->Parent(1, true, catches, nullptr));
        a->StartSequence(a->Tick(4));
        world.Frames(5);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:caught child broke"), catches ? 1 : 0);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:parent ends"), catches ? 1 : 0);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:tick"), 4);
        EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
    }
    const std::vector<std::string> log = world.logLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Failure in Tracer sequence: child broke"), 1);
}

// Stopping a parent ends its children with it, at once when they wait; a stop made in a child ends the
// whole chain when the child yields.
TEST_F(SchedulerTest, StoppingAParentEndsTheChildrenItAwaits) {
    auto held = std::make_shared<int>(0);
    SequenceHandle h = a->StartSequence(a->GrandParent(held));
    world.Frames(2);
    EXPECT_GT(held.use_count(), 1);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(held.use_count(), 1);  // every frame of the chain is gone
    world.Frames(2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:child tick"), 2);

    trace.clear();
    h = a->StartSequence(a->GrandParent(held));
    b->StartSequence(b->Tick(3));
    a->onFrame = [](Tracer& t) { t.StartSequence(t.StopSelf(false)); };
    world.Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "b:tick"), 3);
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
}

// A component's own sequence lives no longer than the component, whoever awaits it or started it: once
// it is destroyed (or stops its sequences) that frame never runs again and is freed at once, and a sequence
// that awaited it goes on at its co_await with the failure, to catch or to end with.
TEST_F(SchedulerTest, AnotherComponentsSequenceEndsWithThatComponent) {
    const std::string failure = "the sequence it awaited was ended with its component's sequences";
    struct Case {
        const char* name;
        std::function<void(Tracer& a, Tracer& b, std::shared_ptr<int>)> start;
        bool destroy;                    // B is destroyed (otherwise it stops its own sequences)
        std::vector<std::string> after;  // a's trace lines once B's sequence ended
        bool logged;
    };
    const Case cases[] = {
        {"awaited, the failure not caught",
         [](Tracer& a, Tracer& b, auto held) { a.StartSequence(a.AwaitsOther(&b, false, held)); },
         true,
         {"a:caught " + failure},
         true},
        {"awaited, the failure caught",
         [](Tracer& a, Tracer& b, auto held) { a.StartSequence(a.AwaitsOther(&b, true, held)); },
         true,
         {"a:caught " + failure, "a:after other"},
         false},
        {"started by another",
         [](Tracer& a, Tracer& b, auto held) { a.StartSequence(b.Child(100, false, held)); },
         true,
         {},
         false},
        {"awaited, stopped by its own step",
         [](Tracer& a, Tracer& b, auto) { a.StartSequence(a.AwaitsOtherStoppingItself(&b)); },
         false,
         {},
         true},
    };
    for (const Case& c : cases) {
        testing::TestWorld w{{.scenes = {{"Two", TwoTracers()}}}};
        w.registry.Register<Tracer>();
        w.Load("Two");
        w.Frames(1);
        Tracer* ta = w.At("A").Get<Tracer>();
        Tracer* tb = w.At("B").Get<Tracer>();
        auto held = std::make_shared<int>(0);
        c.start(*ta, *tb, held);
        w.Frames(2);
        if (c.destroy) {
            w.engine().Destroy(w.At("B"));
            w.Frames(1);  // gone at the end of this frame
            EXPECT_EQ(held.use_count(), 1) << c.name;
        }
        trace.clear();
        w.Frames(3);
        std::vector<std::string> fromA;
        for (const std::string& line : trace) {
            EXPECT_TRUE(line != "b:child tick" && line != "b:never") << c.name << ": " << line;
            if (line.starts_with("a:") && line != "a:frame") fromA.push_back(line);
        }
        EXPECT_EQ(fromA, c.after) << c.name;
        EXPECT_EQ(w.LogHas("Failure in Tracer sequence: " + failure), c.logged) << c.name;
        EXPECT_EQ(w.engine().scheduler().sequenceCount(), 0u) << c.name;
    }
}

TEST_F(SchedulerTest, AnEmptyHandleRunsNothingAndStopsNothing) {
    SequenceHandle none;
    EXPECT_FALSE(none.IsRunning());
    none.Stop();
    SequenceHandle done = a->StartSequence(a->Count(0));
    EXPECT_FALSE(done.IsRunning());
    done.Stop();
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
}

// A sequence that waits on a condition, in each of the forms sequences use.
class Waiter : public Component {
    VELMORA_COMPONENT(Waiter)
  public:
    static void Bind(ClassBinder<Waiter>&) {}
    bool flag = false;
    int stage = 0;
    Sequence Run(std::shared_ptr<int> token) {
        co_await WaitUntil{[&] { return flag; }};
        stage = 1;
        auto tokenIsTwo = [token] { return *token == 2; };  // holds a value: named before the wait
        co_await WaitUntil{tokenIsTwo};
        stage = 2;
        co_await WaitUntil{&flag};  // already true: runs straight on
        stage = 3;
        flag = false;
        co_await WaitUntil{&flag};
        stage = 4;
    }
    // One wait made and awaited twice, one made and never awaited.
    Sequence Twice(std::shared_ptr<int> token) {
        auto atLeast = [token] { return *token >= 2; };
        WaitUntil never{atLeast};
        WaitUntil again{atLeast};
        (void)never;
        co_await again;
        stage = 1;
        co_await again;
        stage = 2;
    }
};

// A scene of one object with a Waiter, and the Waiter once it is loaded.
testing::TestWorldOptions WaiterScene() {
    return {.scenes = {{"W", nlohmann::json::parse(
                                 R"({"objects": [{"name": "W", "components": [{"class": "Waiter"}]}]})")}}};
}

Waiter* LoadWaiter(testing::TestWorld& world) {
    world.registry.Register<Waiter>();
    world.Load("W");
    return world.At("W").Get<Waiter>();
}

TEST(WaitUntil, ResumesWhenTheConditionHoldsAndReleasesWhatItHeld) {
    testing::TestWorld world{WaiterScene()};
    auto* w = LoadWaiter(world);
    auto token = std::make_shared<int>(0);
    w->StartSequence(w->Run(token));
    world.Frames(2);
    EXPECT_EQ(w->stage, 0);
    w->flag = true;
    world.Frames(1);
    EXPECT_EQ(w->stage, 1);
    *token = 2;
    world.Frames(1);
    EXPECT_EQ(w->stage, 3);
    w->flag = true;
    world.Frames(1);
    EXPECT_EQ(w->stage, 4);
    world.Frames(1);
    EXPECT_EQ(token.use_count(), 1);  // the sequence's frame and its conditions are gone
}

TEST(WaitUntil, AWaitAwaitedTwiceOrNeverHoldsItsConditionOnlyWhileItWaits) {
    testing::TestWorld world{WaiterScene()};
    auto* w = LoadWaiter(world);
    auto token = std::make_shared<int>(0);
    w->StartSequence(w->Twice(token));
    world.Frames(1);
    EXPECT_EQ(w->stage, 0);
    *token = 2;
    world.Frames(1);
    EXPECT_EQ(w->stage, 2);
    EXPECT_EQ(token.use_count(), 1);
}

TEST(WaitUntil, AWaitingSequenceEndsWithItsObjectAndReleasesWhatItHeld) {
    testing::TestWorld world{WaiterScene()};
    auto* w = LoadWaiter(world);
    auto token = std::make_shared<int>(0);
    w->flag = true;
    w->StartSequence(w->Run(token));
    world.Frames(1);
    ASSERT_EQ(w->stage, 1);
    EXPECT_GT(token.use_count(), 1);
    world.engine().Destroy(world.At("W"));
    world.Frames(1);
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace velmora
