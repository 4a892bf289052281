#pragma once
// Scene objects, their components, the preference store and the scheduler belong to the main thread:
// off-thread work (an OffThread job, a shared worker) hands its result back to the sequence that awaits it
// and touches none of them. The shared workers mark their threads, and in debug builds (the sanitizer
// build among them) the entry points of those parts check the mark and stop the game with the place
// named; an optimised build checks nothing.

namespace velmora {

// Marks the calling thread as off-thread work for the mark's life.
class OffThreadMark {
  public:
    OffThreadMark();
    ~OffThreadMark();
    OffThreadMark(const OffThreadMark&) = delete;
    OffThreadMark& operator=(const OffThreadMark&) = delete;
};

bool OnMarkedWorker();
// Writes "<where> was reached from off-thread work; scene objects belong to the main thread" and aborts.
[[noreturn]] void FailOffMainThread(const char* where);

}  // namespace velmora

#ifdef NDEBUG
#define VELMORA_MAIN_THREAD_GUARD() ((void)0)
#else
#define VELMORA_MAIN_THREAD_GUARD() \
    (::velmora::OnMarkedWorker() ? ::velmora::FailOffMainThread(__func__) : (void)0)
#endif
