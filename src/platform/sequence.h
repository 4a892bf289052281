#pragma once
// Sequences: routines of steps separated by waits, written as C++20 coroutines and resumed by the scheduler.
//
//   Sequence MenuManager::HidePopUp(Handle<GameObject> menu) {
//       menu->Get<Menu>()->SetIsOpen(false);
//       co_await WaitSeconds(1.2f);
//       if (menu) menu->SetActive(false);
//   }
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/coroutine_compat.h"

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
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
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
    // A constructor, not an aggregate: `WaitSeconds(0.5f)` with parentheses then builds on compilers
    // without C++20's parenthesised aggregate initialisation (clang before 16).
    explicit WaitSeconds(float s) : seconds(s) {}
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
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {WaitKind::EndOfFrame, 0, 0, {}};
    }
    void await_resume() const noexcept {}
};

// Resumes at the first sequence pass at which the condition holds (for example a finished web request):
//
//   co_await WaitUntil{[&] { return done; }};    // a condition capturing by reference
//   co_await WaitUntil{&request->done};          // a flag that outlives the wait
//   auto loaded = [req] { return req->done; };   // a condition holding values: name it first,
//   co_await WaitUntil{loaded};
//
// GCC 12 destroys the temporaries of a co_await expression twice, so a lambda that captures values
// (a shared_ptr, a string) written inside the co_await frees them twice. WaitUntil itself is therefore
// trivially destructible (its condition lives on the heap until the wait begins), and a temporary
// condition that is not trivially destructible is refused at compile time. Await a WaitUntil once,
// where it is made.
struct WaitUntil {
    template <class F>
    requires std::is_invocable_r_v<bool, F&> WaitUntil(F&& condition) {
        static_assert(
            !std::is_rvalue_reference_v<F&&> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
            "a condition written inside co_await may capture by reference only; "
            "name a lambda that captures values before the co_await");
        fn_ = new std::function<bool()>(std::forward<F>(condition));
    }
    explicit WaitUntil(const bool* flag) : flag_(flag) {}

    bool await_ready() const {
        if (flag_) return *flag_;
        bool ready = false;
        try {
            ready = (*fn_)();
        } catch (...) {
            delete fn_;
            throw;
        }
        if (ready) delete fn_;
        return ready;
    }
    void await_suspend(Sequence::Handle h) const {
        if (flag_) {
            const bool* flag = flag_;
            h.promise().wait = {WaitKind::Until, 0, 0, [flag] { return *flag; }};
            return;
        }
        std::unique_ptr<std::function<bool()>> owned(fn_);
        h.promise().wait = {WaitKind::Until, 0, 0, std::move(*owned)};
    }
    void await_resume() const noexcept {}

  private:
    std::function<bool()>* fn_ = nullptr;
    const bool* flag_ = nullptr;
};
static_assert(std::is_trivially_destructible_v<WaitUntil>);

}  // namespace velmora
