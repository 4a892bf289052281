#pragma once
// RewardedVideo: the contest's one way to the rewarded ad. The contest asks whether a video is ready when it
// is created and shows one when the player accepts the offer; both go through the two functions here, so
// the ads side of the game is wired in at one place, DefaultRewardedVideo() in rewarded_video.cpp.
#include <functional>

namespace velmora {
class Engine;

struct RewardedVideo {
    // Whether a rewarded video can be offered now.
    std::function<bool(Engine&)> isAvailable;
    // Shows a rewarded video. `finished` is called once, on the main thread, with true when the video ran to
    // the end and false when it could not be shown or was cut short. It may be called before show returns.
    std::function<void(Engine&, std::function<void(bool watchedToEnd)> finished)> show;
};

// What the game uses unless a test replaces it: the rewarded ad of the one AdsManager. A video is offered
// when its rewarded unit has an ad ready; a show counts as watched when the ad ran to its end and granted
// its reward, and as not watched when it was closed early or could not be shown. Without an ads manager
// (a scene started on its own) no video is offered.
RewardedVideo DefaultRewardedVideo();

}  // namespace velmora
