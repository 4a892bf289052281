/*
 * Registers the ad components and hands the shell's AdRelay a set of lambdas. They look up
 * AdsManager when called, not when installed, so this can run before a manager exists, while
 * showing an ad or reading the privacy link needs a live one.
 */
#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "ads/json_manager.h"
#include "ads/promoted_game_button.h"
#include "platform/object/class_registry.h"
#include "shell/game_interfaces.h"

namespace velmora {
void RegisterAdsClasses(ClassRegistry& registry) {
    registry.Register<AdsManager>();
    registry.Register<JsonManager>();
    registry.Register<PromotedGameButton>();
    // The menus' ad relays reach the one live ads manager through the shell's AdRelay.
    AdRelay::Install({
        .showInterstitial = [] { AdsManager::Instance->ShowInterstitialExec(); },
        .showRewarded = [] { AdsManager::Instance->ShowRewardedExec(); },
        .princeClicked = [](int nmb) { AdsManager::princeNmbClicked = nmb; },
        .itemClicked = [](std::string item) { AdsManager::itemNmbClicked = std::move(item); },
        .privacyPolicyLink = [] { return AdsManager::Instance->privacyPolicyLink; },
    });
}
}  // namespace velmora
