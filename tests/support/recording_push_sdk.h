#pragma once
// A push-notification SDK for tests: keeps the app ids it was started with.
#include <string>
#include <vector>

#include "platform/os/push_sdk.h"

namespace velmora::testing {

class RecordingPushSdk : public PushSdk {
  public:
    std::vector<std::string> appIds;
    void Initialize(const std::string& appId) override { appIds.push_back(appId); }
};

}  // namespace velmora::testing
