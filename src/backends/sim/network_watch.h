#pragma once
// Whether this computer is on a network, for a game in a window: reachable while an interface other than
// loopback is up and running with an address that is not link-local. The interfaces are read on a thread
// of the watch's own, at most once a second, so asking never waits; the first reading is made before
// the constructor returns.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmora {

class NetworkWatch {
  public:
    NetworkWatch();
    ~NetworkWatch();
    NetworkWatch(const NetworkWatch&) = delete;
    NetworkWatch& operator=(const NetworkWatch&) = delete;

    // The latest reading.
    bool Reachable() const { return reachable_.load(std::memory_order_relaxed); }

    // One reading of the interfaces (getifaddrs).
    static bool InterfacesReachable();

  private:
    void Run();
    std::atomic<bool> reachable_{true};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace velmora
