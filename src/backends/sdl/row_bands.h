#pragma once
// Rows of a picture shared out among a few threads: the scaling of a backdrop over the whole canvas is
// the one step of a frame that is both long and cut into independent rows. The calling thread works too
// and takes whatever the helpers have not started, so a frame never waits for a helper that the system
// is slow to run; with no helpers the rows are simply done in place.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

class RowBands {
  public:
    explicit RowBands(int helpers);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    // Calls work(from, to) for bands of at most `band` rows covering [from, to), on this thread and the
    // helpers, and returns once every band is done. Not to be called from two threads at once.
    void Run(int from, int to, int band, const std::function<void(int, int)>& work);
    int helpers() const { return static_cast<int>(threads_.size()); }

  private:
    void Help();
    // Takes bands until none is left.
    void Take(const std::function<void(int, int)>& work);

    std::mutex mu_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* work_ = nullptr;  // null: no run is open to join
    std::atomic<int> next_{0};
    int end_ = 0, band_ = 1;
    int joined_ = 0;  // helpers working on the open run
    uint64_t run_ = 0;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace velmora
