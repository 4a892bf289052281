#include "contest/rewarded_video.h"

#include <memory>

#include "ads/ads_manager.h"
#include "platform/sequences/sequence.h"

namespace velmora {

namespace {
// Waits on the ads manager, which outlives the contest's scene, for the ad the show asked for.
Sequence ReportWhenEnded(std::shared_ptr<const AdsManager::RewardedResult> ad,
                         std::function<void(bool)> finished) {
    co_await WaitUntil{&ad->ended};
    finished(ad->granted);
}
}  // namespace

RewardedVideo DefaultRewardedVideo() {
    RewardedVideo video;
    video.isAvailable = [](Engine&) {
        AdsManager* ads = AdsManager::Instance.get();
        return ads && ads->IsVideoRewardAvailable();
    };
    video.show = [](Engine&, std::function<void(bool)> finished) {
        AdsManager* ads = AdsManager::Instance.get();
        if (!ads) {
            finished(false);
            return;
        }
        ads->StartSequence(ReportWhenEnded(ads->ShowRewardedWithResult(), std::move(finished)));
    };
    return video;
}

}  // namespace velmora
