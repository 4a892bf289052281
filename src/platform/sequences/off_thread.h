#pragma once
// Work that must not hold up the frame (encoding a picture, writing files) runs on a small pool of worker
// threads while the sequence that started it waits:
//
//   auto write = [job] { job->Write(); };   // job: a shared_ptr holding the inputs and the results
//   co_await OffThread(write);
//
//   auto make = [made](StopToken stop) { if (!stop.stop_requested()) *made = Make(); };
//   OffThread making(make);                 // starts now; the sequence waits for it later
//   co_await WaitSeconds(0.2f);
//   co_await making;
//
// The work must not touch scene objects: it hands its results back through what it was given, and an
// exception it throws comes out of the co_await. When the sequence ends before the work (its object is
// destroyed by a scene change, say), nothing waits for the work: a job that takes a StopToken sees
// the stop asked for and may give up, any other job runs to its end on its worker (a picture being
// written is finished, never cut short). Engines wait for the work still under way when they end, so no
// job outlives the services it was handed.
//
// As with WaitUntil, a job written inside the co_await (a temporary lambda) may capture by reference
// only: GCC 12 destroys such temporaries twice. Name a job that holds values first.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/sequences/sequence.h"
#include "platform/sequences/stop_token.h"

namespace velmora {

// A few worker threads taking jobs in the order given; started with the first job, joined at exit.
class WorkerPool {
  public:
    explicit WorkerPool(int threads) : size_(threads < 1 ? 1 : threads) {}
    ~WorkerPool();  // runs what is queued, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> job);
    // Blocks until no job is queued or running, so that the next frame sees all of it done (scripted
    // headless runs and tests step frames this way instead of waiting for real time to pass).
    void WaitIdle();
    int size() const { return size_; }

    // The pool the game's sequences use.
    static WorkerPool& Shared();

  private:
    void Work();

    const int size_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool quitting_ = false;
};

class OffThread {
  public:
    template <class F>
    requires(std::is_invocable_v<F&, StopToken> || std::is_invocable_v<F&>) explicit OffThread(F&& job)
        : state_(std::make_shared<State>()) {
        static_assert(
            !std::is_rvalue_reference_v<F&&> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
            "a job written inside co_await may capture by reference only; "
            "name a lambda that captures values before the co_await");
        if constexpr (std::is_invocable_v<F&, StopToken>)
            Submit(std::function<void(StopToken)>(std::forward<F>(job)));
        else
            Submit([fn = std::function<void()>(std::forward<F>(job))](StopToken) { fn(); });
    }
    OffThread(OffThread&&) noexcept = default;
    OffThread& operator=(OffThread&& o) noexcept {
        if (this != &o) {
            RequestStop();
            state_ = std::move(o.state_);
        }
        return *this;
    }
    OffThread(const OffThread&) = delete;
    OffThread& operator=(const OffThread&) = delete;
    ~OffThread() { RequestStop(); }

    bool done() const { return state_ && state_->done.load(std::memory_order_acquire); }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Sequence::Handle h) const {
        std::shared_ptr<const State> state = state_;
        h.promise().wait = {WaitKind::Until, 0, 0,
                            [state] { return state->done.load(std::memory_order_acquire); }};
    }
    void await_resume() const {
        if (state_ && state_->error) std::rethrow_exception(state_->error);
    }

  private:
    struct State {
        std::atomic<bool> done{false};
        std::exception_ptr error;  // written before done
        StopSource stop;
    };
    void Submit(std::function<void(StopToken)> job);
    void RequestStop() {
        if (state_ && !done()) state_->stop.request_stop();
    }

    std::shared_ptr<State> state_;
};

}  // namespace velmora
