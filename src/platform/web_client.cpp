/*
 * Fetches web addresses as text or pictures and records each outcome in a request object shared
 * with the caller. Start checks the address and passes an accepted request to Send, while a
 * refused one is completed on the spot. Deliver queues an answer through the link, which holds
 * callbacks until an engine is attached and then posts them to it. Both routes end in Complete,
 * which sorts the answer into success or a kind of error and ignores a second answer for the same
 * request.
 */
#include "platform/web_client.h"

#include <cctype>

#include "platform/engine.h"
#include "platform/texture.h"

namespace velmora {

void MainThreadLink::Attach(Engine* engine) {
    // Declared before the lock, so it is destroyed after the mutex is released.
    std::vector<std::function<void()>> held;
    std::lock_guard<std::mutex> lock(mutex_);
    engine_ = engine;
    // A null engine detaches the link: later posts collect in held_ until the next Attach.
    if (!engine_) return;
    held.swap(held_);
    // Posting under the lock keeps the order: a Post from another thread waits until the held
    // callbacks have gone to the engine.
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

// An error status such as 404 still counts as connected here; Complete turns it into a protocol
// error.
WebResponse WebResponse::Status(long status, std::string_view body) {
    return Ok(body, status);
}

WebResponse WebResponse::NoConnection(std::string error) {
    return WebResponse{false, 0, {}, std::move(error)};
}

WebClient::~WebClient() = default;

namespace {
// The prefix must be given in lower case, since only the characters of s are lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

// Returns the reason for refusal, or an empty string when the address may be fetched.
std::string WebClient::CheckAddress(std::string_view url, bool allowLoopbackHttp) {
    if (url.empty()) return "no address";
    if (url.size() > 2048) return "the address is longer than 2048 characters";
    for (char ch : url) {
        // Unsigned, so that bytes from 0x80 up are not negative and caught by the control
        // character test.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
        if (c == '\\') return "the address holds a backslash";
    }
    bool https = StartsWithNoCase(url, "https://");
    bool http = !https && StartsWithNoCase(url, "http://");
    if (!https && !http) return "only https:// addresses are fetched";
    std::string_view rest = url.substr(https ? 8 : 7);
    // The authority ends at the first slash, question mark or hash, or runs to the end when there
    // is none.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "the address holds user information ('@')";
    std::string_view host = authority;
    // The last colon splits off the port, so "a:1:80" leaves the host "a:1", which the host check
    // refuses for its colon.
    if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return "the address has a bad port";
        long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return "the address has a bad port";
            value = value * 10 + (c - '0');
        }
        // Five digits can still exceed the range: 65536 passes the length check and stops here.
        if (value < 1 || value > 65535) return "the address has a bad port";
    }
    if (host.empty()) return "the address has no host";
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'))
            return "the address has a bad host name";
    if (http) {
        if (!allowLoopbackHttp) return "only https:// addresses are fetched";
        if (host != "127.0.0.1") return "plain http:// is only allowed to 127.0.0.1";
    }
    return {};
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url) {
    return Start(std::move(url), WebRequest::Kind::Text);
}

std::shared_ptr<WebRequest> WebClient::GetTexture(std::string url) {
    return Start(std::move(url), WebRequest::Kind::Texture);
}

std::shared_ptr<WebRequest> WebClient::Start(std::string url, WebRequest::Kind kind) {
    auto req = std::make_shared<WebRequest>();
    req->url = std::move(url);
    req->kind = kind;
    // Reads the request's copy because url has already been moved from.
    std::string refused = CheckAddress(req->url, allowLoopbackHttp_);
    if (!refused.empty()) {
        Complete(*req, WebResponse::NoConnection("refused address: " + refused));
        return req;
    }
    Send(req);
    return req;
}

void WebClient::Deliver(const std::shared_ptr<WebRequest>& request, WebResponse response) {
    // The lambda shares ownership of the request, keeping it alive until the callback runs, and is
    // mutable so the response can be moved out.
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
    // An oversized body is dropped, but responseCode keeps the status received, so a connection
    // error can carry 200.
    if (response.body.size() > kMaxBodyBytes) {
        req.result = WebRequest::Result::ConnectionError;
        req.error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        return;
    }
    // Moved before the status check, so a 404 keeps its body for the caller to read.
    req.body = std::move(response.body);
    if (response.status >= 400 || response.status < 100) {
        req.result = WebRequest::Result::ProtocolError;
        req.error = "HTTP/1.1 " + std::to_string(response.status);
        return;
    }
    req.result = WebRequest::Result::Success;
    if (req.kind == WebRequest::Kind::Texture) {
        // A picture that cannot be decoded gives no texture; nothing else changes.
        auto tex = std::make_shared<Texture>(1, 1);
        std::string why;
        if (tex->LoadImage(req.body, &why)) {
            req.texture = std::move(tex);
        } else {
            req.result = WebRequest::Result::DataProcessingError;
            req.error = "the picture cannot be decoded: " + why;
        }
    }
}

// Completes at once, so the request is already done when Get or GetTexture returns it.
void OfflineWebClient::Send(const std::shared_ptr<WebRequest>& request) {
    Complete(*request, WebResponse::NoConnection(kError));
}

}  // namespace velmora
