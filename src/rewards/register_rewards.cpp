#include "rewards/register_rewards.h"

#include "platform/class_registry.h"
#include "rewards/daily_rewards.h"
#include "rewards/time_calculate.h"
#include "rewards/time_reward.h"

namespace velmora {
void RegisterRewardsClasses(ClassRegistry& registry) {
    registry.Register<DailyRewards>();
    registry.Register<TimeCalculate>();
    registry.Register<TimeReward>();
}
}  // namespace velmora
