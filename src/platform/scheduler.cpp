/*
 * Runs coroutine sequences and named delayed calls on behalf of components. A co_await leaves a
 * WaitState in the promise; RunDue and RunEndOfFrame test it against the game clock or frame count
 * and resume the coroutine through ResumeAt and Resume. Steps may start or stop other work, so the
 * passes go by index up to the count at their start, stopping marks entries without erasing them,
 * and Compact removes them once the pass is over.
 */
#include "platform/scheduler.h"

#include <algorithm>

#include "platform/class_registry.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace velmora {

namespace {
// The sequence being resumed right now; stopping it from inside itself only marks it.
thread_local Sequence::Handle tlRunning{};
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    // Stores an absolute deadline: waiting 1.5 seconds at game time 10 gives 11.5. The clock comes
    // from the promise's scheduler, which Start sets before the first step.
    auto& p = h.promise();
    p.wait = {
        WaitKind::Seconds, (p.scheduler ? p.scheduler->Now() : 0.0) + static_cast<double>(seconds), 0, {}};
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    // RunDue asks for a frame greater than this one, so a wait made in frame 7 cannot end before
    // frame 8, even when made during a pass.
    p.wait = {WaitKind::NextFrame, 0, p.scheduler ? p.scheduler->Frame() : 0, {}};
}

Scheduler::~Scheduler() {
    Clear();
}

double Scheduler::Now() const {
    return engine_.time().time;
}
long long Scheduler::Frame() const {
    return engine_.time().frameCount;
}

void Scheduler::Clear() {
    for (auto& r : seqs_)
        if (r.h && r.h != tlRunning) r.h.destroy();
    seqs_.clear();
    calls_.clear();
}

void Scheduler::Start(Component& owner, Sequence seq) {
    if (!seq.valid()) return;
    // Release hands the coroutine frame to this record; otherwise the destructor of `seq` would
    // destroy it as well.
    Running r{seq.Release(), owner.LifeTokenOf(), &owner};
    r.h.promise().scheduler = this;
    // Not in the list yet while its first step runs: a stop made in that step must still find it.
    starting_.push_back(&r);
    bool alive = Resume(r);
    starting_.pop_back();
    // A sequence that ended in its first step never enters the list. One added during a pass lies
    // beyond that pass's count and is first examined by a later pass.
    if (alive) seqs_.push_back(r);
}

void Scheduler::CallLater(Component& owner, std::string operation, float seconds) {
    calls_.push_back(
        Delayed{owner.LifeTokenOf(), &owner, std::move(operation), Now() + static_cast<double>(seconds)});
}

void Scheduler::StopAll(const Component& owner) {
    for (Running* r : starting_)
        if (r->comp == &owner) r->dead = true;
    for (auto& r : seqs_)
        if (r.comp == &owner && !r.dead) {
            r.dead = true;
            // The coroutine whose step is making this call cannot be destroyed under itself, so it
            // is only marked. The others are destroyed at once, which releases their locals.
            if (r.h != tlRunning) {
                r.h.destroy();
                r.h = {};
            }
        }
    for (auto& c : calls_)
        if (c.comp == &owner) c.comp = nullptr;
    // Erasing during a pass would shift the entries its index refers to; the pass compacts when it
    // finishes.
    if (!running_) Compact();
}

std::string Scheduler::SequenceName(const Running& r) {
    // The component pointer is followed only while its life token says it is alive.
    return r.owner->alive ? std::string(r.comp->ClassName()) + " sequence" : "sequence sequence";
}

bool Scheduler::Resume(Running& r) {
    if (r.dead || !r.owner->alive) {
        if (r.h) r.h.destroy();
        r.h = {};
        r.dead = true;
        return false;
    }
    Sequence::Handle h = r.h;
    // A step may call Start, which nests another Resume, so the outer handle is kept and put back.
    Sequence::Handle outer = tlRunning;
    tlRunning = h;
    h.resume();
    tlRunning = outer;
    bool stopped = r.dead;
    if (h.done() || stopped) {
        // The error lives in the coroutine frame, so it must be taken out and reported before the
        // destroy below.
        if (auto err = h.promise().error)
            engine_.Guard(SequenceName(r), [err] { std::rethrow_exception(err); });
        h.destroy();
        r.h = {};
        r.dead = true;
        return false;
    }
    return true;
}

void Scheduler::RunDue() {
    running_ = true;
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!calls_[i].comp) continue;
        if (!calls_[i].owner->alive) {
            calls_[i].comp = nullptr;
            continue;
        }
        if (Now() < calls_[i].due) continue;
        // Copied and cleared before the call, because the operation may add calls and reallocate
        // the list. Clearing first also means it runs once, even if it fails.
        Delayed d = calls_[i];
        calls_[i].comp = nullptr;
        engine_.Guard(std::string(d.comp->ClassName()) + "." + d.op,
                      [&] { CallOperation(engine_.registry(), *d.comp, d.op, Value()); });
    }
    size_t m = seqs_.size();
    for (size_t i = 0; i < m; ++i) {
        // Must precede any use of the promise: a sequence stopped earlier in this pass may already
        // have an empty handle.
        if (seqs_[i].dead) continue;
        if (!seqs_[i].owner->alive) {
            ResumeAt(i);  // lets Resume end it; its condition may read the owner that is gone
            continue;
        }
        const WaitState& w = seqs_[i].h.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::Seconds:
                ready = Now() >= w.until;
                break;
            case WaitKind::NextFrame:
                ready = Frame() > w.frame;
                break;
            case WaitKind::Until:
                // The condition is part of the sequence's step: its failure ends this sequence only.
                if (!engine_.Guard(SequenceName(seqs_[i]), [&] { ready = !w.ready || w.ready(); })) {
                    seqs_[i].dead = true;
                    continue;
                }
                break;
            case WaitKind::EndOfFrame:
                ready = false;
                break;
            case WaitKind::None:
                ready = true;
                break;
        }
        if (ready) ResumeAt(i);
    }
    running_ = false;
    Compact();
}

void Scheduler::ResumeAt(size_t i) {
    // Resuming may start sequences and grow the list: work on a copy, then write back by index.
    Running r = seqs_[i];
    bool alive = Resume(r);
    seqs_[i].h = r.h;
    // A stop made inside the step marks the list entry, not the copy, so that flag must survive
    // the write-back. Compact then destroys the suspended frame.
    seqs_[i].dead = seqs_[i].dead || !alive;
}

void Scheduler::RunEndOfFrame() {
    running_ = true;
    size_t m = seqs_.size();
    for (size_t i = 0; i < m; ++i) {
        // Each entry is visited once, so a sequence that waits for the end of the frame again
        // resumes in a later pass.
        if (seqs_[i].dead || seqs_[i].h.promise().wait.kind != WaitKind::EndOfFrame) continue;
        ResumeAt(i);
    }
    running_ = false;
    Compact();
}

bool Scheduler::WaitingForEndOfFrame() const {
    for (auto& r : seqs_)
        if (!r.dead && r.h && r.h.promise().wait.kind == WaitKind::EndOfFrame) return true;
    return false;
}

// Destroys marked sequences that still hold a handle, such as one that stopped itself or whose
// condition failed. The one executing now keeps its entry until a later call.
void Scheduler::Compact() {
    for (auto& r : seqs_)
        if (r.dead && r.h && r.h != tlRunning) {
            r.h.destroy();
            r.h = {};
        }
    seqs_.erase(std::remove_if(seqs_.begin(), seqs_.end(), [](const Running& r) { return r.dead && !r.h; }),
                seqs_.end());
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Delayed& d) { return d.comp == nullptr; }),
        calls_.end());
}

}  // namespace velmora
