/*
 * Keeps a per-thread count of live marks, so nested ones work: ending one of two leaves 1, still
 * marked.
 */
#include "platform/os/main_thread.h"

#include <cstdio>
#include <cstdlib>

namespace velmora {

namespace {
thread_local int marks = 0;
}  // namespace

OffThreadMark::OffThreadMark() {
    ++marks;
}
OffThreadMark::~OffThreadMark() {
    --marks;
}

bool OnMarkedWorker() {
    return marks > 0;
}

void FailOffMainThread(const char* where) {
    std::fprintf(stderr, "%s was reached from off-thread work; scene objects belong to the main thread\n",
                 where);
    // abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace velmora
