#include "platform/background_task.h"

#include <sys/resource.h>

namespace velmora {

void BackgroundTask::YieldToTheFrame() {
    // On Linux (and so on Android) a nice value belongs to the thread that sets it.
    (void)::setpriority(PRIO_PROCESS, 0, 10);
}

}  // namespace velmora
