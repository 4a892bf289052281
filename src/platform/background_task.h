#pragma once
// Work that must not hold up the frame (encoding a picture, writing files) runs on a thread of its own
// while the sequence that started it waits for it:
//
//   BackgroundTask task([job] { job->Run(); });   // job: a shared_ptr holding the inputs and results
//   auto finished = [&task] { return task.done(); };
//   co_await WaitUntil{finished};
//
// The work must not throw and must not touch scene objects; it hands its results back through what it
// was given. Destroying the task (the sequence ends with its component, say) waits for the work to end,
// so nothing it uses goes away under it.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <utility>

namespace velmora {

class BackgroundTask {
  public:
    explicit BackgroundTask(std::function<void()> work) : future_(Start(std::move(work))) {}
    ~BackgroundTask() {
        if (future_.valid()) future_.wait();
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }

    // Blocks until no task's work is running, so that the next frame sees all of it done (tests step
    // frames this way instead of waiting for real time to pass).
    static void WaitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [] { return running_ == 0; });
    }

  private:
    // The work's thread gives way to the frame's threads (the drawing's own among them) when the machine
    // is busy.
    static void YieldToTheFrame();
    std::future<void> Start(std::function<void()> work) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++running_;
        }
        return std::async(std::launch::async, [this, work = std::move(work)] {
            YieldToTheFrame();
            work();
            done_.store(true, std::memory_order_release);
            std::lock_guard<std::mutex> lock(mutex_);
            if (--running_ == 0) idle_.notify_all();
        });
    }

    std::atomic<bool> done_{false};
    std::future<void> future_;
    static inline std::mutex mutex_;
    static inline std::condition_variable idle_;
    static inline int running_ = 0;
};

}  // namespace velmora
