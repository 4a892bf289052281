#pragma once
// The web client of the browser build, on Emscripten's fetch (the browser's XMLHttpRequest). Everything
// runs on the page's main thread, which the browser never blocks on the network.
//
// What a request may do, as on the desktop:
//   - The address passes the same rule before anything is sent (https only, ...).
//   - The answer is counted while it arrives and the request is dropped as soon as it passes the cap of its
//     kind, whatever the server said its length would be.
//   - The browser follows redirects itself and shows none of the hops; the address it ended at must pass the
//     same rule, or the answer is thrown away. (A page served over https cannot be led down to plain http by
//     the browser in any case.)
//   - The remote server must allow the page's origin (CORS); without that the browser hands over nothing
//     and the request fails as a connection error.
//   - A picture is decoded on a thread of its own, so that the frame loop never waits for it.
#include <memory>
#include <thread>
#include <vector>

#include "platform/web/web_client.h"

namespace velmora {

class FetchWebClient : public WebClient {
  public:
    static constexpr unsigned long kTimeoutMs = 30'000;

    explicit FetchWebClient(bool allowLoopbackHttp = false);
    // Requests still running end without an outcome; pictures being decoded are waited for.
    ~FetchWebClient() override;

  protected:
    void Send(const std::shared_ptr<WebRequest>& request) override;

  private:
    struct Transfer;
    void Finish(Transfer* t, bool succeeded);
    friend struct FetchCallbacks;

    std::vector<std::unique_ptr<Transfer>> running_;
    std::vector<std::thread> decoders_;
};

}  // namespace velmora
