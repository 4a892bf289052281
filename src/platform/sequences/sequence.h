#pragma once
// Sequences: routines of steps separated by waits, written as C++20 coroutines and resumed by the scheduler.
//
//   Sequence MenuManager::HidePopUp(Handle<GameObject> menu) {
//       menu->Get<Menu>()->SetIsOpen(false);
//       co_await WaitSeconds(1.2f);
//       if (menu) menu->SetActive(false);
//   }
//
// A `Sequence` owns its coroutine frame; the scheduler keeps the sequences it runs and is the only one
// that lets go of them, always after the sequence's step has returned, so no frame is ever freed while it
// is on the stack. A sequence may await another one (`co_await Fade(panel)`): the child runs its first
// step at once, the parent goes on when the child ends, and a child ends with its parent.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/sequences/coroutine_compat.h"

namespace velmora {

class Component;
class Scheduler;
struct LifeToken;

// The life of the component a sequence belongs to (defined with the scheduler).
std::shared_ptr<LifeToken> LifeOfComponent(const Component& component);

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;             // game time at which a Seconds wait ends
    long long frame = 0;          // frame at which a NextFrame wait was made
    std::function<bool()> ready;  // for Until: the condition, kept by the waiting sequence's promise
};

// What a SequenceHandle sees of a started sequence.
struct SequenceLife {
    Scheduler* scheduler = nullptr;  // alive while anything holds this: the scheduler keeps it
    bool ended = false;
    bool stopRequested = false;
};

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }
    // Frees the frame, its child's first: the child may still refer to what the parent's frame holds.
    void Reset() noexcept;

    // Awaiting a sequence makes it this sequence's child.
    struct ChildAwait {
        Sequence& child;
        Handle parent{};
        bool await_ready() const noexcept { return !child.valid(); }
        void await_suspend(Handle h);
        void await_resume() const;  // a child's failure goes on in the parent, at this co_await
    };
    ChildAwait operator co_await() && { return ChildAwait{*this}; }

  private:
    Handle h_;
};

struct Sequence::promise_type {
    promise_type() = default;
    // A component's own sequence (a member of it, or a routine that takes it first) reads the component at
    // every step, so its frame lives no longer than the component, whoever started or awaits it.
    template <class Self, class... Args>
    requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&...) : owner(&self), ownerLife(LifeOfComponent(self)) {}

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitState wait;
    std::exception_ptr error;
    Scheduler* scheduler = nullptr;
    Sequence child;                    // the sequence this one awaits (WaitKind::Child)
    Handle parent;                     // the sequence that awaits this one
    std::exception_ptr childError;     // how the child ended, handed to the parent's co_await
    const Component* owner = nullptr;  // the component whose sequence this is, if any
    std::shared_ptr<LifeToken> ownerLife;
    bool ownerStopped = false;  // its component stopped its sequences while this frame was on the stack

    // Whether the component it belongs to is gone or has stopped it.
    bool OwnerGone() const;
};

inline void Sequence::Reset() noexcept {
    if (!h_) return;
    h_.promise().child.Reset();
    std::exchange(h_, {}).destroy();
}

inline void Sequence::ChildAwait::await_suspend(Handle h) {
    // The scheduler sees the Child wait and runs the child's first step before it returns.
    parent = h;
    auto& p = parent.promise();
    p.child = std::move(child);
    auto& c = p.child.h_.promise();
    c.parent = parent;
    c.scheduler = p.scheduler;
    p.wait = {WaitKind::Child, 0, 0, {}};
}

inline void Sequence::ChildAwait::await_resume() const {
    if (!parent) return;
    if (std::exception_ptr e = std::exchange(parent.promise().childError, {})) std::rethrow_exception(e);
}

// A weak reference to a started sequence: whether it still runs, and a way to stop it. Stopping a
// sequence that is waiting ends it at once; one that is running its step ends when it next waits.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceLife> life) : life_(std::move(life)) {}
    bool IsRunning() const {
        auto l = life_.lock();
        return l && !l->ended && !l->stopRequested;
    }
    void Stop();

  private:
    friend class Scheduler;
    std::weak_ptr<SequenceLife> life_;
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
// (a shared_ptr, a string) written inside the co_await frees them twice. WaitUntil therefore only refers
// to its condition (it owns nothing, so any copy of it may be awaited any number of times); the waiting
// sequence's promise keeps a copy of the condition for as long as the wait lasts. A temporary condition
// that is not trivially destructible is refused at compile time.
struct WaitUntil {
    template <class F>
    requires std::is_invocable_r_v<bool, F&> WaitUntil(F&& condition)
        : fn_(std::addressof(condition)),
          call_(&Call<std::remove_reference_t<F>>),
          keep_(&Keep<std::remove_reference_t<F>>) {
        static_assert(
            !std::is_rvalue_reference_v<F&&> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
            "a condition written inside co_await may capture by reference only; "
            "name a lambda that captures values before the co_await");
    }
    explicit WaitUntil(const bool* flag) : flag_(flag) {}

    bool await_ready() const { return flag_ ? *flag_ : call_(fn_); }
    void await_suspend(Sequence::Handle h) const {
        if (flag_) {
            const bool* flag = flag_;
            h.promise().wait = {WaitKind::Until, 0, 0, [flag] { return *flag; }};
        } else {
            h.promise().wait = {WaitKind::Until, 0, 0, keep_(fn_)};
        }
    }
    void await_resume() const noexcept {}

  private:
    template <class F>
    static bool Call(const void* fn) {
        return (*static_cast<F*>(const_cast<void*>(fn)))();
    }
    template <class F>
    static std::function<bool()> Keep(const void* fn) {
        return std::function<bool()>(*static_cast<F*>(const_cast<void*>(fn)));
    }
    const void* fn_ = nullptr;
    bool (*call_)(const void*) = nullptr;
    std::function<bool()> (*keep_)(const void*) = nullptr;
    const bool* flag_ = nullptr;
};
static_assert(std::is_trivially_destructible_v<WaitUntil>);

}  // namespace velmora
