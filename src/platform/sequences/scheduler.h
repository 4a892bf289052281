#pragma once
// The scheduler: sequences and calls by name after a delay, each owned by a component and ended with it.
//
// It keeps every sequence it runs and is the one place that frees a sequence's frame: after that
// sequence's step has returned, never while it (or a child it awaits) is on the stack. A stop asked for
// while a sequence runs (by itself, by a sequence it started, by a handle) takes effect when it yields.
#include <memory>
#include <string>
#include <vector>

#include "platform/sequences/sequence.h"

namespace velmora {

class Component;
class Engine;
struct LifeToken;

class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence's first step at once, up to its first wait.
    SequenceHandle Start(Component& owner, Sequence seq);
    // Calls a registered operation of the owner by name once S game seconds have passed.
    void CallLater(Component& owner, std::string operation, float seconds);
    void StopAll(const Component& owner);
    void Stop(const SequenceHandle& handle);
    void Clear();

    // Delayed calls that are due, then sequences whose waits are over (seconds, next frame, condition).
    void RunDue();
    // Sequences waiting for the end of the frame.
    void RunEndOfFrame();
    // Whether a sequence waits for the end of this frame (it may read the frame drawn just before).
    bool WaitingForEndOfFrame() const;

    size_t sequenceCount() const;
    size_t delayedCallCount() const { return calls_.size(); }
    double Now() const;
    long long Frame() const;

  private:
    struct Running {
        // What the per-frame pass reads comes first, and the flags are kept here as well as in the life
        // the handles see, so that the pass touches no more memory than the sequence's own promise.
        Sequence::Handle leaf;  // the innermost sequence it awaits (itself when none)
        std::shared_ptr<LifeToken> owner;
        bool ended = false;
        bool stopRequested = false;
        bool onStack = false;  // a step of it (or of a child) is running now
        bool foreign = false;  // `seq` is another component's own sequence (A started one of B's)
        Sequence seq;          // the sequence the owner started
        const Component* comp = nullptr;
        std::shared_ptr<SequenceLife> life;  // what its handles see
    };
    struct Delayed {
        std::shared_ptr<LifeToken> owner;
        Component* comp;
        std::string op;
        double due;
    };
    // "Class sequence", as failures of its steps are logged.
    std::string SequenceName(const Running& r) const;
    // Runs the sequence's innermost step, and its parents' as children end, until it waits or ends.
    void Advance(Running& r, std::exception_ptr leafFailed = {});
    // Where a frame is freed: logs how the sequence failed, if it did, and lets it go.
    void End(Running& r);
    bool Ended(const Running& r) const { return r.ended; }
    bool StopWanted(const Running& r) const;
    // The frame that awaits the outermost awaited frame whose component is gone (or stopped it), or none.
    static Sequence::Handle AwaitingGone(const Running& r);
    // Frees what that parent awaits; the parent goes on at its co_await with the failure.
    void CutAt(Running& r, Sequence::Handle parent);
    // Before a waiting sequence is asked whether it may go on: ends it when its stop is wanted, or cuts it
    // where it awaits a frame whose component is gone. True when either was done (it is not to be resumed
    // as it waits).
    bool SettledByItsOwners(Running& r);
    // Frees the awaited frames of the owner's own sequences in every chain (marks them while on the stack).
    void CutAwaited(const Component& owner);
    // Marks the sequences to stop; those not on the stack end at once, the others when they yield.
    template <class Pred>
    void StopWhere(Pred&& pred);
    // Once no step runs: drops ended entries and takes in those started meanwhile, in the order their
    // first steps ended.
    void Compact();

    Engine& engine_;
    std::vector<Running> seqs_;
    std::vector<Running> added_;      // started while a step ran: taken into seqs_ once none does
    std::vector<Running*> starting_;  // sequences running their first step, innermost last
    std::vector<Delayed> calls_;
    int depth_ = 0;  // sequence steps on the stack
    bool passing_ = false;
};

}  // namespace velmora
