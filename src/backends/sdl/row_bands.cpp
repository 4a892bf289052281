/*
 * Shares the rows of one job among the calling thread and helpers that live as long as the object.
 * Run publishes the job under the mutex, and each thread then claims bands from one atomic counter
 * until it passes the end.
 */
#include "backends/sdl/row_bands.h"

#include <algorithm>

namespace velmora {

RowBands::RowBands(int helpers) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Help(); });
}

RowBands::~RowBands() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void RowBands::Take(const std::function<void(int, int)>& work) {
    for (;;) {
        // Each claim is unique, so no row is done twice: 0 to 100 in bands of 32 gives 0, 32, 64
        // and 96, the last cut to 4 rows.
        const int from = next_.fetch_add(band_);
        if (from >= end_) return;
        work(from, std::min(from + band_, end_));
    }
}

void RowBands::Run(int from, int to, int band, const std::function<void(int, int)>& work) {
    if (from >= to) return;
    band = std::max(band, 1);
    if (threads_.empty() || to - from <= band) {
        for (int y = from; y < to; y += band) work(y, std::min(y + band, to));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mu_);
        work_ = &work;
        next_ = from;
        end_ = to;
        band_ = band;
        ++run_;
    }
    wake_.notify_all();
    Take(work);
    std::unique_lock<std::mutex> lock(mu_);
    // Closed: a helper waking from now on finds nothing to join. Those that joined finish their bands.
    work_ = nullptr;
    // The caller's work and the band fields must stay unchanged until the last joined helper has
    // left Take.
    done_.wait(lock, [this] { return joined_ == 0; });
}

void RowBands::Help() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || run_ != seen; });
        if (quit_) return;
        seen = run_;
        // Woken after the run closed: its number is already marked seen, so the helper just sleeps
        // again.
        if (!work_) continue;
        ++joined_;
        const auto& work = *work_;
        lock.unlock();
        Take(work);
        lock.lock();
        if (--joined_ == 0) done_.notify_all();
    }
}

}  // namespace velmora
