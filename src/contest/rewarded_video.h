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

// What the game uses unless a test replaces it. No ads manager is wired in yet: no video is ever ready, and
// a show request fails at once, so the contest always goes on to the judges with the normal odds.
RewardedVideo DefaultRewardedVideo();

}  // namespace velmora
