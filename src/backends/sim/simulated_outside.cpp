#include "backends/sim/simulated_outside.h"

namespace velmora {

SimulatedOutside::SimulatedOutside(Settings s, Log* log, std::unique_ptr<WebClient> w)
    : settings(std::move(s)),
      device(settings.device, log),
      android(device, log),
      ads(settings, &device, log),
      push(log),
      web(w ? std::move(w) : std::make_unique<OfflineWebClient>(settings.allowLoopbackHttp)) {
    // Without a network every request fails at once, as on a phone.
    web->SetDevice(&device);
}

SimulatedOutside::~SimulatedOutside() {
    AttachEngine(nullptr);
}

void SimulatedOutside::AttachEngine(Engine* engine) {
    web->AttachEngine(engine);
    ads.AttachEngine(engine);
}

}  // namespace velmora
