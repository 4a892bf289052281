#include "contest/register_contest.h"

#include "platform/class_registry.h"

namespace velmora {
void RegisterContestClasses(ClassRegistry&) {}
}  // namespace velmora
