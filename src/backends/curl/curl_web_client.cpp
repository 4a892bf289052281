/*
 * Carries web requests over libcurl on one worker thread. Send queues a request under the mutex
 * and wakes the worker; Run moves the queue into transfers, drives them all through one multi
 * handle and passes each finished one to Finish. Finish delivers an outcome, or hands the transfer
 * back to Begin for the next hop of a redirect. The mutex guards the queue, the stop flag and the
 * publishing of multi_, while running_ belongs to the worker until the destructor has joined it.
 */
#include "backends/curl/curl_web_client.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>

#include "backends/curl/curl_library.h"
#include "backends/network_web_client.h"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

const CurlLibrary& Curl() {
    return CurlLibrary::Get();
}

// The header keeps the handle as void* so that it need not include curl.
CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

}  // namespace

// One request across all its redirects, with the same easy handle and deadline throughout.
// Destroying it frees the easy handle, which must be out of the multi handle by then.
struct CurlWebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string url;  // the address of this hop
    int redirects = 0;
    Clock::time_point deadline;
    size_t cap = 0;
    bool capped = false;
    std::vector<uint8_t> body;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        // Counted as it arrives: a server that lies about the length, or says none, is stopped here.
        if (n > t->cap - t->body.size()) {
            t->capped = true;
            return 0;  // anything but n ends the transfer
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }
};

CurlWebClient::CurlWebClient(bool allowLoopbackHttp, CurlLimits limits)
    : WebClient(allowLoopbackHttp), limits_(limits) {
    // Nothing of curl is loaded yet: the worker opens it when the first request arrives.
    worker_ = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // Ends a poll in progress at once; without it the join could wait out the poll's timeout.
        if (multi_) Curl().multi_wakeup(Multi(multi_));
    }
    wake_.notify_one();
    worker_.join();
    // Read again after the join, since the worker may have set multi_ after the check above. If it
    // is null, curl has nothing to release.
    if (!multi_) return;
    // Curl's order: easy handles leave the multi handle, then are freed (by clear), then the multi
    // handle goes.
    for (auto& t : running_) Curl().multi_remove_handle(Multi(multi_), t->easy);
    running_.clear();
    Curl().multi_cleanup(Multi(multi_));
}

void CurlWebClient::Send(const std::shared_ptr<WebRequest>& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(request);
    if (multi_)
        Curl().multi_wakeup(Multi(multi_));
    else
        wake_.notify_one();
}

bool CurlWebClient::Start() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
        if (stop_) return false;
    }
    // Opened without the lock, so that Send on another thread does not wait for the library to
    // load.
    const CurlLibrary& curl = Curl();
    CURLM* multi = curl.ok() ? curl.multi_init() : nullptr;
    if (!multi) {
        // Without curl every request fails as a connection error would, and the game plays on.
        const std::string why = curl.ok() ? "the web client cannot start (curl_multi_init failed)"
                                          : "the web client cannot start: " + curl.error;
        // multi_ stays null on this path, so Send keeps signalling wake_ and this loop answers
        // until the client stops.
        for (;;) {
            std::vector<std::shared_ptr<WebRequest>> fresh;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
                if (stop_) return false;
                fresh.swap(queued_);
            }
            for (auto& req : fresh) Deliver(req, WebResponse::NoConnection(why));
        }
    }
    // Published under the lock, so Send sees either null or a usable handle. A request queued
    // while curl was opening is not lost: Run empties the queue before it first polls.
    std::lock_guard<std::mutex> lock(mutex_);
    multi_ = multi;
    return true;
}

void CurlWebClient::Run() {
    if (!Start()) return;
    for (;;) {
        std::vector<std::shared_ptr<WebRequest>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
            // Swapped out, so the lock is not held while transfers are set up.
            fresh.swap(queued_);
        }
        for (auto& req : fresh) {
            auto t = std::make_unique<Transfer>();
            t->request = req;
            t->url = req->url;
            t->cap = BodyCap(req->kind);
            t->deadline = Clock::now() + std::chrono::milliseconds(limits_.transferTimeoutMs);
            Begin(std::move(t));
        }
        int stillRunning = 0;
        Curl().multi_perform(Multi(multi_), &stillRunning);
        int left = 0;
        while (CURLMsg* msg = Curl().multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(running_.begin(), running_.end(), [&](const std::unique_ptr<Transfer>& t) {
                return t->easy == msg->easy_handle;
            });
            // The result is passed by value because msg is no longer valid once Finish removes the
            // handle.
            if (it != running_.end()) Finish(it->get(), msg->data.result);
        }
        // Sleeps until a socket is ready, a new request wakes it, or curl's own timers are due.
        Curl().multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
}

void CurlWebClient::Begin(std::unique_ptr<Transfer> t) {
    // What is left of the whole request's time, not a fresh allowance per hop: with 30,000 ms in
    // total and 12,000 spent, a redirect gets 18,000. Zero must not reach curl, which reads it as
    // no timeout.
    long remaining = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(t->deadline - Clock::now()).count());
    if (remaining <= 0) {
        Deliver(t->request, WebResponse::NoConnection("timed out after " +
                                                      std::to_string(limits_.transferTimeoutMs) + " ms"));
        return;
    }
    // A redirect reuses its handle, which Finish has already taken out of the multi handle.
    CURL* e = t->easy ? t->easy : Curl().easy_init();
    if (!e) {
        Deliver(t->request, WebResponse::NoConnection("the web client is out of memory"));
        return;
    }
    t->easy = e;
    t->body.clear();
    t->capped = false;
    t->errorText[0] = '\0';
    bool https = t->url.size() >= 5 && (t->url[4] == 's' || t->url[4] == 'S');
    Curl().easy_setopt(e, CURLOPT_URL, t->url.c_str());
    Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed by hand, each hop checked
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(limits_.connectTimeoutMs, remaining));
    Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, remaining);
    // Refuses early when the server declares too long a body; OnBody covers the rest.
    Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    Curl().easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1");
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup still running when the game quits is left behind instead of waited for.
    Curl().easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    Curl().easy_setopt(e, CURLOPT_USERAGENT, "Velmora/1.0");
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    // Moving the unique_ptr into running_ leaves the Transfer where it is, so this pointer and the
    // error buffer stay valid.
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    if (Curl().multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        Deliver(t->request, WebResponse::NoConnection("the web client cannot start the transfer"));
        return;
    }
    running_.push_back(std::move(t));
}

void CurlWebClient::Finish(Transfer* t, int curlCode) {
    Curl().multi_remove_handle(Multi(multi_), t->easy);
    auto it = std::find_if(running_.begin(), running_.end(),
                           [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
    // Taken out of running_ before anything else, because Begin may push the transfer back and
    // invalidate the iterator.
    std::unique_ptr<Transfer> owned = std::move(*it);
    running_.erase(it);

    auto code = static_cast<CURLcode>(curlCode);
    // Tested before the general error: a transfer stopped by OnBody ends as a write error, whose
    // text would hide the reason.
    if (owned->capped || code == CURLE_FILESIZE_EXCEEDED) {
        Deliver(owned->request, WebResponse::NoConnection("the answer is longer than " +
                                                          std::to_string(owned->cap) + " bytes"));
        return;
    }
    if (code != CURLE_OK) {
        std::string why = owned->errorText[0] ? owned->errorText : Curl().easy_strerror(code);
        Deliver(owned->request, WebResponse::NoConnection(why));
        return;
    }
    long status = 0;
    Curl().easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    Curl().easy_getinfo(owned->easy, CURLINFO_REDIRECT_URL, &location);
    // A 3xx answer without a target, such as 304, is delivered below like any other status.
    if (status >= 300 && status < 400 && location) {
        // With a limit of 3, hops 1 to 3 are followed and the fourth is refused.
        if (owned->redirects >= kMaxRedirects) {
            Deliver(owned->request,
                    WebResponse::NoConnection("more than " + std::to_string(kMaxRedirects) + " redirects"));
            return;
        }
        // Copied because the string belongs to the easy handle, which Begin reuses.
        std::string next = location;
        std::string refused = CheckAddress(next, allowLoopbackHttp());
        if (!refused.empty()) {
            Deliver(owned->request, WebResponse::NoConnection("redirected to a refused address: " + refused));
            return;
        }
        ++owned->redirects;
        owned->url = std::move(next);
        Begin(std::move(owned));
        return;
    }
    WebResponse response = WebResponse::Bytes(std::move(owned->body), status);
    // Decoded here, so that a large picture costs the frame loop nothing.
    if (owned->request->kind == WebRequest::Kind::Texture && status < 400)
        DecodePicture(response, owned->request->pictureLimits);
    Deliver(owned->request, std::move(response));
}

std::unique_ptr<WebClient> CreateNetworkWebClient(bool allowLoopbackHttp) {
    return std::make_unique<CurlWebClient>(allowLoopbackHttp);
}

}  // namespace velmora
