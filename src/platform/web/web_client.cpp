/*
 * Runs downloads from address check to finished request. Starting one always returns a request: a
 * refused address or a missing network completes it on the spot, otherwise an implementation sends
 * it and later delivers a response. Delivery goes through a lock-guarded link that queues the work
 * on the engine, or holds it until an engine is attached. The outcome is then applied on the main
 * thread, where size, status and picture decoding decide the result.
 */
#include "platform/web/web_client.h"

#include "platform/content/texture.h"
#include "platform/object/engine.h"
#include "platform/os/device.h"
#include "platform/web/web_address.h"

namespace velmora {

void MainThreadLink::Attach(Engine* engine) {
    std::vector<std::function<void()>> held;
    // The lock is kept while the held calls are posted, so a Post from another thread cannot slip
    // in ahead of them. As std::mutex is not recursive, the engine's Post must not call back into
    // this link. Attaching nullptr detaches, and later calls are held again.
    std::lock_guard<std::mutex> lock(mutex_);
    engine_ = engine;
    if (!engine_) return;
    held.swap(held_);
    for (auto& fn : held) engine_->Post(std::move(fn));
}

void MainThreadLink::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (engine_)
        engine_->Post(std::move(fn));
    else
        held_.push_back(std::move(fn));
}

bool MainThreadLink::attached() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return engine_ != nullptr;
}

WebResponse WebResponse::Ok(std::string_view body, long status) {
    return WebResponse{true, status, std::vector<uint8_t>(body.begin(), body.end()), {}};
}

WebResponse WebResponse::Bytes(std::vector<uint8_t> body, long status) {
    return WebResponse{true, status, std::move(body), {}};
}

WebResponse WebResponse::Status(long status, std::string_view body) {
    return Ok(body, status);
}

WebResponse WebResponse::NoConnection(std::string error) {
    return WebResponse{false, 0, {}, std::move(error)};
}

WebClient::~WebClient() = default;

std::string WebClient::CheckAddress(std::string_view url, bool allowLoopbackHttp) {
    WebAddress a;
    if (std::string why = ParseWebAddress(url, &a); !why.empty()) return why;
    if (!a.https) {
        if (!allowLoopbackHttp) return "only https:// addresses are fetched";
        // The host is compared as text, so "localhost" is refused even when loopback is allowed.
        if (a.host != "127.0.0.1") return "plain http:// is only allowed to 127.0.0.1";
    }
    return {};
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url) {
    return Start(std::move(url), WebRequest::Kind::Text);
}

std::shared_ptr<WebRequest> WebClient::GetTexture(std::string url, const PngLimits& limits) {
    return Start(std::move(url), WebRequest::Kind::Texture, limits);
}

std::shared_ptr<WebRequest> WebClient::Start(std::string url, WebRequest::Kind kind,
                                             const PngLimits& limits) {
    auto req = std::make_shared<WebRequest>();
    req->url = std::move(url);
    req->kind = kind;
    req->pictureLimits = limits;
    std::string refused = CheckAddress(req->url, allowLoopbackHttp_);
    // Refusals complete the request before it is listed or sent, so they never count as in flight.
    if (!refused.empty()) {
        Complete(*req, WebResponse::NoConnection("refused address: " + refused));
        return req;
    }
    if (device_ && !device_->HasNetwork()) {
        Complete(*req, WebResponse::NoConnection(kNoNetworkError));
        return req;
    }
    InFlight();  // drops the finished ones, so the list stays as short as the requests in flight
    // Listed before Send, because Send may complete the request before it returns; the next
    // InFlight call then drops it.
    sent_.push_back(req);
    Send(req);
    return req;
}

size_t WebClient::InFlight() {
    // The list holds weak pointers, so it does not keep alive a request that everyone else has let
    // go.
    std::erase_if(sent_, [](const std::weak_ptr<WebRequest>& w) {
        auto r = w.lock();
        return !r || r->done;
    });
    return sent_.size();
}

void WebClient::Deliver(const std::shared_ptr<WebRequest>& request, WebResponse response) {
    // The closure shares ownership of the request, so it still exists when the main thread applies
    // the outcome, even if the caller dropped it. It is mutable so that the response can be moved
    // out instead of copied.
    link_.Post(
        [request, response = std::move(response)]() mutable { Complete(*request, std::move(response)); });
}

void WebClient::Complete(WebRequest& req, WebResponse response) {
    if (req.done) return;  // one outcome per request
    req.done = true;
    req.responseCode = response.connected ? response.status : 0;
    if (!response.connected) {
        req.result = WebRequest::Result::ConnectionError;
        req.error = response.error.empty() ? "no connection" : std::move(response.error);
        return;
    }
    // An answer of exactly the cap passes: 65536 bytes of text are taken, 65537 are not. An
    // overlong answer leaves the body empty but keeps the status already stored in responseCode.
    if (size_t cap = BodyCap(req.kind); response.body.size() > cap) {
        req.result = WebRequest::Result::ConnectionError;
        req.error = "the answer is longer than " + std::to_string(cap) + " bytes";
        return;
    }
    // Moved before the status check, so the body of a 404 can still be read from the request.
    req.body = std::move(response.body);
    if (response.status >= 400 || response.status < 100) {
        req.result = WebRequest::Result::ProtocolError;
        req.error = "HTTP/1.1 " + std::to_string(response.status);
        return;
    }
    req.result = WebRequest::Result::Success;
    if (req.kind == WebRequest::Kind::Texture) {
        if (!response.pictureDecoded) {
            // DecodePicture reads the bytes from the response, so the body is lent back to it for
            // the call and then returned to the request.
            response.body = std::move(req.body);
            DecodePicture(response, req.pictureLimits);
            req.body = std::move(response.body);
        }
        // A picture that cannot be decoded gives no texture; nothing else changes.
        if (response.picture) {
            req.texture = std::move(response.picture);
        } else {
            req.result = WebRequest::Result::DataProcessingError;
            req.error = "the picture cannot be decoded: " + response.pictureError;
        }
    }
}

// Sets pictureDecoded even on failure, so Complete does not try the same bytes twice. The 1 by 1
// texture is only a start for LoadImage and is dropped if loading fails.
void WebClient::DecodePicture(WebResponse& response, const PngLimits& limits) {
    response.pictureDecoded = true;
    auto tex = std::make_shared<Texture>(1, 1);
    if (tex->LoadImage(response.body, &response.pictureError, limits)) response.picture = std::move(tex);
}

// Completes directly instead of through Deliver, so the request is already done when Get returns
// and no attached engine is needed.
void OfflineWebClient::Send(const std::shared_ptr<WebRequest>& request) {
    Complete(*request, WebResponse::NoConnection(kError));
}

}  // namespace velmora
