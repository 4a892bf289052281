#include "ads/register_ads.h"

#include "platform/class_registry.h"

namespace velmora {
void RegisterAdsClasses(ClassRegistry&) {}
}  // namespace velmora
