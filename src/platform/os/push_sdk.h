#pragma once
// The push-notification SDK: started once with the app id that the remote document names.
#include <string>

namespace velmora {

class PushSdk {
  public:
    virtual ~PushSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
};

}  // namespace velmora
