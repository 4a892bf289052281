#pragma once
// A stop asked for from one thread and seen from another: the small part of std::stop_source and
// std::stop_token that background work needs, with the same names, written here because not every
// standard library the game is built with has <stop_token> (the browser build's libc++ 13 has none).
#include <atomic>
#include <memory>

namespace velmora {

class StopToken {
  public:
    StopToken() = default;
    bool stop_requested() const noexcept { return flag_ && flag_->load(std::memory_order_acquire); }

  private:
    friend class StopSource;
    explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<const std::atomic<bool>> flag_;
};

class StopSource {
  public:
    void request_stop() noexcept { flag_->store(true, std::memory_order_release); }
    bool stop_requested() const noexcept { return flag_->load(std::memory_order_acquire); }
    StopToken get_token() const { return StopToken(flag_); }

  private:
    std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace velmora
