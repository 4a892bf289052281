#include "shell/game_interfaces.h"

#include "platform/object/handle.h"

namespace velmora {

namespace {
// Installed once per registry, always with the same functions: the process's one ads module.
AdRelay& Installed() {
    static AdRelay relay;
    return relay;
}
}  // namespace

void AdRelay::Install(AdRelay relay) {
    Installed() = std::move(relay);
}

const AdRelay& AdRelay::Get() {
    const AdRelay& r = Installed();
    if (!r.showInterstitial) throw MissingReference("no ads module is installed for the ad relays");
    return r;
}

}  // namespace velmora
