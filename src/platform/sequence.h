#pragma once
// Sequences: routines of steps separated by waits, written as C++20 coroutines and resumed by the scheduler.
//
//   Sequence MenuManager::HidePopUp(Handle<GameObject> menu) {
//       menu->Get<Menu>()->SetIsOpen(false);
//       co_await WaitSeconds(1.2f);
//       if (menu) menu->SetActive(false);
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace velmora {

class Scheduler;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;             // game time at which a Seconds wait ends
    long long frame = 0;          // frame at which a NextFrame wait was made
    std::function<bool()> ready;  // for Until
};

class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        WaitState wait;
        std::exception_ptr error;
        Scheduler* scheduler = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// Waits for S seconds of game time (scaled by the time scale; a scale of 0 holds it).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the every-frame hooks.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = {WaitKind::EndOfFrame, 0, 0, {}}; }
    void await_resume() const noexcept {}
};

// Resumes at the first sequence pass at which the condition holds (for example a finished web request).
struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(Sequence::Handle h) const { h.promise().wait = {WaitKind::Until, 0, 0, ready}; }
    void await_resume() const noexcept {}
};

}  // namespace velmora
