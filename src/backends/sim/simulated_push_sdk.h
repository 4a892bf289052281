#pragma once
// A simulated push-notification service: it keeps the app ids it was started with and logs the start.
#include <string>
#include <vector>

#include "platform/os/push_sdk.h"

namespace velmora {

class Log;

class SimulatedPushSdk : public PushSdk {
  public:
    explicit SimulatedPushSdk(Log* log) : log_(log) {}
    void Initialize(const std::string& appId) override;
    const std::vector<std::string>& appIds() const { return appIds_; }

  private:
    Log* log_;
    std::vector<std::string> appIds_;
};

}  // namespace velmora
