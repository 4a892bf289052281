#pragma once
// The scheduler: sequences and calls by name after a delay, each owned by a component and ended with it.
#include <memory>
#include <string>
#include <vector>

#include "platform/sequence.h"

namespace velmora {

class Component;
class Engine;
struct LifeToken;

class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    // Runs the sequence's first step at once, up to its first wait.
    void Start(Component& owner, Sequence seq);
    // Calls a registered operation of the owner by name once S game seconds have passed.
    void CallLater(Component& owner, std::string operation, float seconds);
    void StopAll(const Component& owner);
    void Clear();

    // Delayed calls that are due, then sequences whose waits are over (seconds, next frame, condition).
    void RunDue();
    // Sequences waiting for the end of the frame.
    void RunEndOfFrame();
    // Whether a sequence waits for the end of this frame (it may read the frame drawn just before).
    bool WaitingForEndOfFrame() const;

    size_t sequenceCount() const { return seqs_.size(); }
    size_t delayedCallCount() const { return calls_.size(); }
    double Now() const;
    long long Frame() const;

  private:
    struct Running {
        Sequence::Handle h;
        std::shared_ptr<LifeToken> owner;
        Component* comp;
        bool dead = false;
    };
    struct Delayed {
        std::shared_ptr<LifeToken> owner;
        Component* comp;
        std::string op;
        double due;
    };
    // "Class sequence", as failures of its steps are logged.
    static std::string SequenceName(const Running& r);
    // Resumes one sequence; returns false when it has ended (finished, failed or owner gone).
    bool Resume(Running& r);
    void ResumeAt(size_t index);
    void Compact();

    Engine& engine_;
    std::vector<Running> seqs_;
    std::vector<Delayed> calls_;
    std::vector<Running*> starting_;  // sequences running their first step, innermost last
    bool running_ = false;
};

}  // namespace velmora
