// Work off the main thread: a sequence waits for it and sees its results or its failure; a sequence that
// ends first waits for nothing and tells the work to stop; the pool runs every job it was given.
#include "platform/sequences/off_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/storage/preference_store.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// Holds a job on its worker until the test lets it go (or, should something wait for it on the main
// thread, for long enough that the test sees the wait).
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> timedOut{false};
};

class Worker : public Component {
    VELMORA_COMPONENT(Worker)
  public:
    static void Bind(ClassBinder<Worker>&) {}
    int stage = 0;
    std::string seen;

    Sequence Compute(std::shared_ptr<int> out) {
        auto work = [out] { *out = 6 * 7; };
        co_await OffThread(work);
        seen = std::to_string(*out);
        stage = 1;
    }
    Sequence Fail(bool catches) {
        auto work = [] { throw std::runtime_error("the disk is full"); };
        try {
            co_await OffThread(work);
        } catch (const std::exception& e) {
            if (!catches) throw;
            seen = e.what();
        }
        stage = 1;
    }
    // Starts the work, waits a frame, then waits for the work.
    Sequence StartThenWait(std::shared_ptr<Gate> gate) {
        auto work = [gate](StopToken stop) {
            gate->entered = true;
            gate->timedOut = gate->opened.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
            gate->sawStop = stop.stop_requested();
            gate->finished = true;
        };
        OffThread held(work);
        co_await WaitNextFrame{};
        stage = 1;
        co_await held;
        stage = 2;
    }
};

struct OffThreadTest : ::testing::Test {
    testing::TestWorld world{
        {.scenes = {{"W", nlohmann::json::parse(
                              R"({"objects": [{"name": "W", "components": [{"class": "Worker"}]}]})")}}}};
    Worker* w = nullptr;
    void SetUp() override {
        world.registry.Register<Worker>();
        world.Load("W");
        w = world.At("W").Get<Worker>();
    }
};

TEST_F(OffThreadTest, TheSequenceGoesOnOnceTheWorkIsDoneAndSeesWhatItLeft) {
    auto out = std::make_shared<int>(0);
    w->StartSequence(w->Compute(out));
    WorkerPool::Shared().WaitIdle();
    world.Frames(1);
    EXPECT_EQ(w->stage, 1);
    EXPECT_EQ(w->seen, "42");
    EXPECT_EQ(out.use_count(), 1);
}

TEST_F(OffThreadTest, TheWorksFailureComesOutOfTheAwait) {
    for (bool catches : {true, false}) {
        w->stage = 0;
        w->StartSequence(w->Fail(catches));
        WorkerPool::Shared().WaitIdle();
        world.Frames(1);
        EXPECT_EQ(w->stage, catches ? 1 : 0) << catches;
        EXPECT_EQ(world.LogHas("Failure in Worker sequence: the disk is full"), !catches) << catches;
    }
    EXPECT_EQ(w->seen, "the disk is full");
}

// The object goes (a scene change, say) while its work runs: the frame goes on without waiting, the work
// sees the stop asked for, and it still runs to its end on its worker.
TEST_F(OffThreadTest, ASequenceThatEndsFirstDoesNotWaitForItsWork) {
    auto gate = std::make_shared<Gate>();
    w->StartSequence(w->StartThenWait(gate));
    world.Frames(2);
    ASSERT_EQ(w->stage, 1);
    while (!gate->entered) std::this_thread::yield();
    world.engine().Destroy(world.At("W"));
    world.Frames(2);
    EXPECT_FALSE(gate->finished);  // nothing waited for it
    EXPECT_EQ(world.engine().scheduler().sequenceCount(), 0u);
    gate->open.set_value();
    WorkerPool::Shared().WaitIdle();
    EXPECT_TRUE(gate->finished);
    EXPECT_TRUE(gate->sawStop);
    EXPECT_FALSE(gate->timedOut);
}

// Work on a worker that reaches the scene, the store or the scheduler stops a debug build at once, with
// the entry point named, instead of racing the frame.
TEST_F(OffThreadTest, WorkThatReachesTheMainThreadsPartsStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "an optimised build does not check the thread";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Reach {
        const char* entry;
        std::function<void()> touch;
    };
    PreferenceStore* prefs = world.prefs;
    ASSERT_NE(prefs, nullptr);
    const Reach reaches[] = {
        {"SetActive", [this] { world.At("W").SetActive(false); }},
        {"GetByClass", [this] { (void)world.At("W").GetByClass("Worker"); }},
        {"StartSequence", [this] { w->StartSequence(w->Compute(std::make_shared<int>(0))); }},
        {"CallLater", [this] { w->CallLater("Nothing", 1); }},
        {"SetInt", [prefs] { prefs->SetInt("k", 1); }},
        {"GetString", [prefs] { (void)prefs->GetString("k"); }},
    };
    for (const Reach& r : reaches) {
        SCOPED_TRACE(r.entry);
        auto onWorker = [&r] {
            WorkerPool::Shared().Submit(r.touch);
            WorkerPool::Shared().WaitIdle();
        };
        EXPECT_DEATH(onWorker(), std::string(r.entry) + " was reached from off-thread work");
    }
    reaches[0].touch();  // on the main thread the same call is an ordinary one
    EXPECT_FALSE(world.At("W").activeInHierarchy());
#endif
}

TEST(WorkerPool, WaitIdleReturnsOnceEveryJobGivenHasRunAndTheEndRunsWhatIsLeft) {
    std::atomic<int> ran{0};
    {
        WorkerPool pool(3);
        for (int i = 0; i < 50; ++i) pool.Submit([&ran] { ++ran; });
        pool.WaitIdle();
        EXPECT_EQ(ran, 50);
        for (int i = 0; i < 50; ++i) pool.Submit([&ran] { ++ran; });
    }
    EXPECT_EQ(ran, 100);
}

}  // namespace
}  // namespace velmora
