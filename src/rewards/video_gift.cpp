#include "rewards/video_gift.h"

#include <memory>

#include "ads/ads_manager.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/sequences/sequence.h"
#include "rewards/one_save.h"
#include "rewards/purse.h"
#include "shell/menu_manager.h"

namespace velmora {

void VideoGift::Bind(ClassBinder<VideoGift>& b) {
    b.Field("coins", &VideoGift::coins);
    b.Op("Watch", &VideoGift::Watch);
}

namespace {
// On the ads manager, which outlives the shop's scene: an ad that ends after a scene change still pays.
Sequence PayWhenGranted(Engine& engine, std::shared_ptr<const AdsManager::RewardedResult> ad, int coins) {
    co_await WaitUntil{&ad->ended};
    if (ad->granted) (void)SaveAsOne(engine, [&] { Purse::Add(engine, coins); });
}
}  // namespace

void VideoGift::Watch() {
    AdsManager& ads = *AdsManager::Instance;
    MenuManager& menu = *engine().Find("Canvas")->GetHandle<MenuManager>();
    auto ad = ads.WatchNextRewarded();  // asked before the relay shows it
    menu.WatchVideoReward(0);
    ads.StartSequence(PayWhenGranted(engine(), std::move(ad), coins));
}

}  // namespace velmora
