#include "backends/sim/simulated_push_sdk.h"

#include "backends/sim/simulated_device.h"
#include "platform/os/log.h"
#include "platform/text/quote.h"

namespace velmora {

void SimulatedPushSdk::Initialize(const std::string& appId) {
    appIds_.push_back(appId);
    // The app id comes from the remote document: it is shown as one plain line.
    if (log_) log_->Write("[sim] push: initialised with app id " + Quote(appId));
}

}  // namespace velmora
