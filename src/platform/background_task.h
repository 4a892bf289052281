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
#include <functional>
#include <future>
#include <utility>

namespace velmora {

class BackgroundTask {
  public:
    explicit BackgroundTask(std::function<void()> work)
        : future_(std::async(std::launch::async, [this, work = std::move(work)] {
              work();
              done_.store(true, std::memory_order_release);
          })) {}
    ~BackgroundTask() {
        if (future_.valid()) future_.wait();
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }

  private:
    std::atomic<bool> done_{false};
    std::future<void> future_;
};

}  // namespace velmora
