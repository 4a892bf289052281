#include "rewards/register_rewards.h"

#include "platform/class_registry.h"

namespace velmora {
void RegisterRewardsClasses(ClassRegistry&) {}
}  // namespace velmora
