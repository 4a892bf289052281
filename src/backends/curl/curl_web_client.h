#pragma once
// The web client on libcurl. All transfers run on one worker thread of their own through curl's multi
// interface, so the frame loop never waits on the network (not for a name lookup, a TLS handshake or
// loading the system's certificates); each outcome reaches the main thread through the engine's event
// queue, as every WebClient's does.
//
// What a transfer may do:
//   - TLS certificates and host names are always verified; nothing can turn that off.
//   - A connection must be made within the connect timeout, and the whole exchange, redirects included,
//     must end within the transfer timeout.
//   - The answer is counted while it is read and the transfer stops as soon as it passes the cap of its
//     kind (WebClient::BodyCap), whatever the server said in Content-Length, or when it said nothing.
//   - Redirects are followed by hand, at most kMaxRedirects, and every new address must pass the same
//     address rule as the first (no way from https down to plain http, no user information, ...).
//   - Plain http goes only to 127.0.0.1 (local test servers, when the settings allow it), never through a
//     proxy.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/web/web_client.h"

namespace velmora {

struct CurlLimits {
    long connectTimeoutMs = 10'000;
    long transferTimeoutMs = 30'000;
};

class CurlWebClient : public WebClient {
  public:
    static constexpr int kMaxRedirects = 3;

    explicit CurlWebClient(bool allowLoopbackHttp = false, CurlLimits limits = {});
    // Stops the worker; transfers still running end without an outcome.
    ~CurlWebClient() override;

  protected:
    void Send(const std::shared_ptr<WebRequest>& request) override;

  private:
    struct Transfer;
    // Waits for the first request, then opens curl; false when the client stops first.
    bool Start();
    void Run();
    void Begin(std::unique_ptr<Transfer> t);
    void Finish(Transfer* t, int curlCode);

    CurlLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;  // the worker's wait for its first request
    // CURLM*, made by the worker once curl is open; used by the worker, and for curl_multi_wakeup under
    // mutex_ from anywhere.
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> queued_;
    bool stop_ = false;
    std::vector<std::unique_ptr<Transfer>> running_;  // worker only
    std::thread worker_;
};

}  // namespace velmora
