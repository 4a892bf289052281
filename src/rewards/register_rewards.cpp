/*
 * Enters the reward component types in the class registry that the caller passes in, with one
 * templated Register call for each type and no other work or state.
 */
#include "rewards/register_rewards.h"

#include "platform/object/class_registry.h"
#include "rewards/contest_prize.h"
#include "rewards/daily_rewards.h"
#include "rewards/gift_offer.h"
#include "rewards/item_lock.h"
#include "rewards/prince_lock.h"
#include "rewards/purse_chip.h"
#include "rewards/random_unlock.h"
#include "rewards/time_calculate.h"
#include "rewards/time_reward.h"
#include "rewards/unlock_pop_up.h"
#include "rewards/video_gift.h"

namespace velmora {
// Each call names its class as a template argument, so a component added to this list also needs
// its header included above.
void RegisterRewardsClasses(ClassRegistry& registry) {
    registry.Register<DailyRewards>();
    registry.Register<TimeCalculate>();
    registry.Register<TimeReward>();
    registry.Register<GiftOffer>();
    registry.Register<PurseChip>();
    registry.Register<ItemLock>();
    registry.Register<UnlockPopUp>();
    registry.Register<PrinceLock>();
    registry.Register<RandomUnlock>();
    registry.Register<VideoGift>();
    registry.Register<ContestPrize>();
}
}  // namespace velmora
