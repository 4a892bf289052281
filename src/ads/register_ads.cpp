#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "ads/json_manager.h"
#include "ads/promoted_game_button.h"
#include "platform/class_registry.h"

namespace velmora {
void RegisterAdsClasses(ClassRegistry& registry) {
    registry.Register<AdsManager>();
    registry.Register<JsonManager>();
    registry.Register<PromotedGameButton>();
}
}  // namespace velmora
