#include "contest/rewarded_video.h"

namespace velmora {

RewardedVideo DefaultRewardedVideo() {
    RewardedVideo video;
    video.isAvailable = [](Engine&) { return false; };
    video.show = [](Engine&, std::function<void(bool)> finished) { finished(false); };
    return video;
}

}  // namespace velmora
