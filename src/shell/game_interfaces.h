#pragma once
// What the shell asks of the game modules built on it. The shell sits below the wardrobe, the contest and
// the ads, so it never names their classes: it names these, and they implement them (or, for the ads,
// hand in their answers when their classes are registered).
#include <functional>
#include <string>
#include <vector>

#include "platform/content/assets.h"

namespace velmora {

// A component that builds the contest's leaderboard (the judges' animation ends by asking for it).
class LeaderBoardBuilder {
  public:
    virtual void GenerateLeaderBoard() = 0;

  protected:
    ~LeaderBoardBuilder() = default;
};

// A component holding the textures a particle effect picks from (the prince's hearts).
class ParticleTextureList {
  public:
    virtual const std::vector<const SpriteAsset*>& ParticleTextures() const = 0;

  protected:
    ~ParticleTextureList() = default;
};

// The ads side as the menus' ad relays reach it. The ads module installs it when its classes are
// registered; each call goes to the one live ads manager and fails its step, as any missing reference
// does, when there is none.
struct AdRelay {
    std::function<void()> showInterstitial;
    std::function<void()> showRewarded;
    // Records what a press was for (the ads side keeps it).
    std::function<void(int)> princeClicked;
    std::function<void(std::string)> itemClicked;
    std::function<std::string()> privacyPolicyLink;

    static void Install(AdRelay relay);
    // Throws MissingReference when no ads module was installed.
    static const AdRelay& Get();
};

}  // namespace velmora
