#include "contest/register_contest.h"

#include "contest/contest.h"
#include "platform/class_registry.h"

namespace velmora {
void RegisterContestClasses(ClassRegistry& registry) {
    registry.Register<Contest>();
}
}  // namespace velmora
