#include "platform/sequences/off_thread.h"

#include <sys/resource.h>

#include "platform/os/main_thread.h"

namespace velmora {

namespace {
// Two workers: the game hands them a picture's memory and its files, one or two jobs at a time; more
// threads would only compete with the frame's own (the drawing's among them).
constexpr int kSharedWorkers = 2;
}  // namespace

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(kSharedWorkers);
    return pool;
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        // A new worker while there are fewer than asked for and the queue outnumbers the idle ones.
        const size_t idle = threads_.size() - static_cast<size_t>(busy_);
        if (threads_.size() < static_cast<size_t>(size_) && queue_.size() > idle)
            threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void WorkerPool::Work() {
    // The workers give way to the frame's threads when the machine is busy. On Linux (and so on Android)
    // a nice value belongs to the thread that sets it.
    (void)::setpriority(PRIO_PROCESS, 0, 10);
    // What runs here may not reach scene objects, the store or the scheduler (debug builds check it).
    const OffThreadMark offThread;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
        if (queue_.empty()) return;  // quitting, and nothing is left to run
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        job();
        job = nullptr;  // what the job held goes before the pool says it is idle
        lock.lock();
        --busy_;
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
}

void OffThread::Submit(std::function<void(StopToken)> job) {
    WorkerPool::Shared().Submit([state = state_, job = std::move(job)] {
        try {
            job(state->stop.get_token());
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done.store(true, std::memory_order_release);
    });
}

}  // namespace velmora
