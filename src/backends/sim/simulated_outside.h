#pragma once
// Everything outside the game for a desktop run, built from the settings: the simulated device, Android
// side, ad network and push service, and the web client (an offline one unless the app hands in another).
//
//   SimulatedOutside outside(settings, log, nullptr);   // settings with "{data}" expanded
//   LaunchServices launch({..., .outside = PartsOf(outside)});   // app/app_services.h
//   Engine engine(launch.services(), ...);
//   outside.AttachEngine(&engine);   // events and completions reach the main thread from here on
//   ...
//   outside.AttachEngine(nullptr);   // before the engine goes
#include <memory>

#include "backends/sim/simulated_ad_sdk.h"
#include "backends/sim/simulated_android_bridge.h"
#include "backends/sim/simulated_device.h"
#include "backends/sim/simulated_push_sdk.h"
#include "platform/content/settings.h"
#include "platform/web/web_client.h"

namespace velmora {

class Engine;
class Log;

class SimulatedOutside {
  public:
    SimulatedOutside(Settings settings, Log* log, std::unique_ptr<WebClient> web);
    ~SimulatedOutside();

    void AttachEngine(Engine* engine);

    Settings settings;
    SimulatedDevice device;
    SimulatedAndroidBridge android;
    SimulatedAdSdk ads;
    SimulatedPushSdk push;
    std::unique_ptr<WebClient> web;
};

}  // namespace velmora
