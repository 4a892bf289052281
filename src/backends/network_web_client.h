#pragma once
// The web client that reaches the network on this platform: curl on the desktop, the browser's own fetch in
// the web build. Both follow WebClient's rules (platform/web/web_client.h).
#include <memory>

#include "platform/web/web_client.h"

namespace velmora {
std::unique_ptr<WebClient> CreateNetworkWebClient(bool allowLoopbackHttp);
}  // namespace velmora
