#include "platform/sequences/scheduler.h"

#include <algorithm>

#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/object/engine.h"
#include "platform/os/main_thread.h"

namespace velmora {

std::shared_ptr<LifeToken> LifeOfComponent(const Component& component) {
    return component.LifeTokenOf();
}

bool Sequence::promise_type::OwnerGone() const {
    return ownerStopped || (ownerLife && !ownerLife->alive);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = {
        WaitKind::Seconds, (p.scheduler ? p.scheduler->Now() : 0.0) + static_cast<double>(seconds), 0, {}};
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = {WaitKind::NextFrame, 0, p.scheduler ? p.scheduler->Frame() : 0, {}};
}

void SequenceHandle::Stop() {
    // The scheduler holds the life while the sequence is kept, so a life that locks has its scheduler.
    if (auto life = life_.lock(); life && !life->ended && life->scheduler) life->scheduler->Stop(*this);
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

size_t Scheduler::sequenceCount() const {
    auto live = [](const Running& r) { return !r.ended; };
    return static_cast<size_t>(std::count_if(seqs_.begin(), seqs_.end(), live) +
                               std::count_if(added_.begin(), added_.end(), live));
}

void Scheduler::Clear() {
    StopWhere([](const Running&) { return true; });
    calls_.clear();
}

SequenceHandle Scheduler::Start(Component& owner, Sequence seq) {
    VELMORA_MAIN_THREAD_GUARD();
    if (!seq.valid()) return {};
    Running r;
    r.seq = std::move(seq);
    r.leaf = r.seq.handle();
    r.leaf.promise().scheduler = this;
    r.owner = owner.LifeTokenOf();
    r.comp = &owner;
    r.foreign = r.leaf.promise().ownerLife && r.leaf.promise().ownerLife != r.owner;
    r.life = std::make_shared<SequenceLife>();
    r.life->scheduler = this;
    SequenceHandle handle(r.life);
    // Not in a list yet while its first step runs: a stop made in that step must still find it.
    starting_.push_back(&r);
    Advance(r);
    starting_.pop_back();
    if (!Ended(r)) added_.push_back(std::move(r));
    Compact();
    return handle;
}

void Scheduler::CallLater(Component& owner, std::string operation, float seconds) {
    VELMORA_MAIN_THREAD_GUARD();
    calls_.push_back(
        Delayed{owner.LifeTokenOf(), &owner, std::move(operation), Now() + static_cast<double>(seconds)});
}

template <class Pred>
void Scheduler::StopWhere(Pred&& pred) {
    for (Running* r : starting_)
        if (pred(*r)) r->stopRequested = r->life->stopRequested = true;
    // By index: ending a frame runs its destructors, which may start sequences (they go to added_).
    for (std::vector<Running>* list : {&seqs_, &added_})
        for (size_t i = 0; i < list->size(); ++i) {
            Running& r = (*list)[i];
            if (Ended(r) || !pred(r)) continue;
            r.stopRequested = r.life->stopRequested = true;
            if (!r.onStack) End(r);
        }
    Compact();
}

void Scheduler::StopAll(const Component& owner) {
    VELMORA_MAIN_THREAD_GUARD();
    // Its sequences, whoever started them (another component may start one of this one's), and those of
    // them that other sequences await.
    StopWhere([&owner](const Running& r) {
        return r.comp == &owner || (r.foreign && r.seq.valid() && r.seq.handle().promise().owner == &owner);
    });
    CutAwaited(owner);
    for (auto& c : calls_)
        if (c.comp == &owner) c.comp = nullptr;
    Compact();
}

void Scheduler::Stop(const SequenceHandle& handle) {
    VELMORA_MAIN_THREAD_GUARD();
    std::shared_ptr<SequenceLife> life = handle.life_.lock();
    if (!life || life->ended) return;
    StopWhere([&life](const Running& r) { return r.life == life; });
}

std::string Scheduler::SequenceName(const Running& r) const {
    return r.owner->alive ? std::string(r.comp->ClassName()) + " sequence" : "sequence sequence";
}

bool Scheduler::StopWanted(const Running& r) const {
    return r.stopRequested || !r.owner->alive ||
           (r.foreign && r.seq.valid() && r.seq.handle().promise().OwnerGone());
}

bool Scheduler::SettledByItsOwners(Running& r) {
    if (StopWanted(r)) {
        End(r);  // without asking its condition, which may read the owner that is gone
        return true;
    }
    // Only a sequence that awaits another can hold a frame of another component.
    if (r.leaf != r.seq.handle())
        if (Sequence::Handle parent = AwaitingGone(r)) {
            // That frame's component is gone: the frame is not resumed, nor its condition asked.
            CutAt(r, parent);
            Advance(r);
            return true;
        }
    return false;
}

Sequence::Handle Scheduler::AwaitingGone(const Running& r) {
    if (!r.seq.valid()) return {};
    for (Sequence::Handle h = r.seq.handle();;) {
        auto& p = h.promise();
        if (p.wait.kind != WaitKind::Child || !p.child.valid()) return {};
        Sequence::Handle child = p.child.handle();
        if (child.promise().OwnerGone()) return h;
        h = child;
    }
}

void Scheduler::CutAt(Running& r, Sequence::Handle parent) {
    auto& p = parent.promise();
    p.childError = std::make_exception_ptr(
        MissingReference("the sequence it awaited was ended with its component's sequences"));
    // The frames' destructors count as a step: what they start waits in added_.
    ++depth_;
    p.child.Reset();
    --depth_;
    r.leaf = parent;
}

void Scheduler::CutAwaited(const Component& owner) {
    auto cut = [&](Running& r) {
        if (Ended(r) || !r.seq.valid() || r.leaf == r.seq.handle()) return;  // it awaits nothing
        for (Sequence::Handle h = r.seq.handle();;) {
            auto& p = h.promise();
            if (p.wait.kind != WaitKind::Child || !p.child.valid()) break;
            Sequence::Handle child = p.child.handle();
            if (child.promise().owner == &owner) {
                // On the stack it is cut once its step yields; marked, since the component may stay.
                if (r.onStack) {
                    child.promise().ownerStopped = true;
                } else {
                    CutAt(r, h);
                    return;
                }
            }
            h = child;
        }
    };
    for (Running* r : starting_) cut(*r);
    for (std::vector<Running>* list : {&seqs_, &added_})
        for (size_t i = 0; i < list->size(); ++i) cut((*list)[i]);
}

void Scheduler::Advance(Running& r, std::exception_ptr leafFailed) {
    const Sequence::Handle top = r.seq.handle();
    Sequence::Handle h = r.leaf;
    r.onStack = true;
    ++depth_;
    for (;;) {
        if (leafFailed)
            h.promise().error = std::exchange(leafFailed, {});
        else
            h.resume();
        if (StopWanted(r)) break;
        auto& p = h.promise();
        if (!h.done() && !p.error) {
            if (p.wait.kind != WaitKind::Child) {
                // The step may have ended a component whose sequence this chain awaits: that frame goes,
                // and the one awaiting it goes on now, with the failure.
                if (Sequence::Handle parent = AwaitingGone(r)) {
                    CutAt(r, parent);
                    h = parent;
                    continue;
                }
                break;
            }
            h = p.child.handle();  // a child it now awaits: its first step runs at once
            continue;
        }
        if (h == top) break;
        // A child has ended, and its step has returned: free it, then its parent goes on.
        Sequence::Handle parent = p.parent;
        parent.promise().childError = p.error;
        parent.promise().child.Reset();
        h = parent;
    }
    r.leaf = h;
    --depth_;
    r.onStack = false;
    if (StopWanted(r) || top.done() || top.promise().error) End(r);
}

void Scheduler::End(Running& r) {
    if (r.ended) return;
    r.ended = r.life->ended = true;
    std::exception_ptr error = r.seq.valid() ? r.seq.handle().promise().error : nullptr;
    std::string name = error ? SequenceName(r) : std::string();
    Sequence ending = std::move(r.seq);
    r.leaf = {};
    // The frame's destructors count as a step: what they start waits in added_.
    ++depth_;
    ending.Reset();
    --depth_;
    if (error) engine_.Guard(name, [error] { std::rethrow_exception(error); });
}

void Scheduler::RunDue() {
    passing_ = true;
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!calls_[i].comp) continue;
        if (!calls_[i].owner->alive) {
            calls_[i].comp = nullptr;
            continue;
        }
        if (Now() < calls_[i].due) continue;
        Delayed d = calls_[i];
        calls_[i].comp = nullptr;
        engine_.Guard(std::string(d.comp->ClassName()) + "." + d.op,
                      [&] { CallOperation(engine_.registry(), *d.comp, d.op, Value()); });
    }
    // Sequences started during the pass wait in added_, so seqs_ keeps its place in memory.
    for (size_t i = 0, m = seqs_.size(); i < m; ++i) {
        Running& r = seqs_[i];
        if (Ended(r) || SettledByItsOwners(r)) continue;
        const WaitState& w = r.leaf.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::Seconds:
                ready = Now() >= w.until;
                break;
            case WaitKind::NextFrame:
                ready = Frame() > w.frame;
                break;
            case WaitKind::Until: {
                // The condition is part of the sequence's step: its failure is that step's failure.
                std::exception_ptr failed;
                r.onStack = true;
                ++depth_;
                try {
                    ready = !w.ready || w.ready();
                } catch (...) {
                    failed = std::current_exception();
                }
                --depth_;
                r.onStack = false;
                if (failed) {
                    Advance(r, failed);
                    continue;
                }
                break;
            }
            case WaitKind::EndOfFrame:
                ready = false;
                break;
            case WaitKind::None:
            case WaitKind::Child:
                ready = true;
                break;
        }
        if (ready) Advance(r);
    }
    passing_ = false;
    Compact();
}

void Scheduler::RunEndOfFrame() {
    passing_ = true;
    for (size_t i = 0, m = seqs_.size(); i < m; ++i) {
        Running& r = seqs_[i];
        if (Ended(r) || r.leaf.promise().wait.kind != WaitKind::EndOfFrame) continue;
        if (!SettledByItsOwners(r)) Advance(r);
    }
    passing_ = false;
    Compact();
}

bool Scheduler::WaitingForEndOfFrame() const {
    for (const std::vector<Running>* list : {&seqs_, &added_})
        for (auto& r : *list)
            if (!Ended(r) && r.leaf.promise().wait.kind == WaitKind::EndOfFrame) return true;
    return false;
}

void Scheduler::Compact() {
    if (depth_ > 0 || passing_) return;
    seqs_.erase(std::remove_if(seqs_.begin(), seqs_.end(), [](const Running& r) { return r.ended; }),
                seqs_.end());
    for (auto& r : added_)
        if (!Ended(r)) seqs_.push_back(std::move(r));
    added_.clear();
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Delayed& d) { return d.comp == nullptr; }),
        calls_.end());
}

}  // namespace velmora
