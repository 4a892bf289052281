#include "backends/web/fetch_web_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backends/network_web_client.h"

namespace velmora {

namespace {

// The address the browser's request ended at, after any redirects it followed ("" when it cannot say).
EM_JS(char*, velmora_fetch_final_url, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    var url = xhr && xhr.responseURL ? xhr.responseURL : "";
    var size = lengthBytesUTF8(url) + 1;
    var out = _malloc(size);
    stringToUTF8(url, out, size);
    return out;
});

// Emscripten's close frees the request but leaves the browser's one running, whose handlers would then
// reach freed memory: they are taken off and the request is stopped first.
EM_JS(void, velmora_fetch_abort, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

// Stops a request and frees it; its callbacks see no transfer from here on.
void Close(emscripten_fetch_t* fetch) {
    if (!fetch) return;
    fetch->userData = nullptr;
    velmora_fetch_abort(fetch->id);
    emscripten_fetch_close(fetch);
}

std::string FinalUrl(const emscripten_fetch_t* fetch) {
    char* text = velmora_fetch_final_url(fetch->id);
    std::string url = text ? text : "";
    std::free(text);
    return url;
}

}  // namespace

struct FetchWebClient::Transfer {
    FetchWebClient* client = nullptr;
    std::shared_ptr<WebRequest> request;
    size_t cap = 0;
    bool capped = false;
    emscripten_fetch_t* fetch = nullptr;
};

struct FetchCallbacks {
    static FetchWebClient::Transfer* Of(emscripten_fetch_t* f) {
        return static_cast<FetchWebClient::Transfer*>(f->userData);
    }
    static void Success(emscripten_fetch_t* f) {
        if (Of(f)) Of(f)->client->Finish(Of(f), true);
    }
    static void Error(emscripten_fetch_t* f) {
        if (Of(f)) Of(f)->client->Finish(Of(f), false);
    }
    // The answer is counted as it arrives: what the server announced and what came so far.
    static void Progress(emscripten_fetch_t* f) {
        FetchWebClient::Transfer* t = Of(f);
        if (!t || t->capped) return;
        if (f->totalBytes > t->cap || f->dataOffset + f->numBytes > t->cap) {
            t->capped = true;
            t->client->Finish(t, false);
        }
    }
};

FetchWebClient::FetchWebClient(bool allowLoopbackHttp) : WebClient(allowLoopbackHttp) {}

FetchWebClient::~FetchWebClient() {
    for (auto& t : running_) Close(t->fetch);
    for (std::thread& d : decoders_) d.join();
}

void FetchWebClient::Send(const std::shared_ptr<WebRequest>& request) {
    auto t = std::make_unique<Transfer>();
    t->client = this;
    t->request = request;
    t->cap = BodyCap(request->kind);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.userData = t.get();
    attr.onsuccess = FetchCallbacks::Success;
    attr.onerror = FetchCallbacks::Error;
    attr.onprogress = FetchCallbacks::Progress;
    Transfer* raw = t.get();
    running_.push_back(std::move(t));
    raw->fetch = emscripten_fetch(&attr, request->url.c_str());
    if (!raw->fetch) Finish(raw, false);
}

void FetchWebClient::Finish(Transfer* t, bool succeeded) {
    auto it = std::find_if(running_.begin(), running_.end(),
                           [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
    if (it == running_.end()) return;  // already finished (dropped at the cap, then closed)
    std::unique_ptr<Transfer> owned = std::move(*it);
    running_.erase(it);
    emscripten_fetch_t* f = owned->fetch;

    auto close = [&] { Close(f); };
    if (owned->capped || (f && f->numBytes > owned->cap)) {
        close();
        Deliver(owned->request, WebResponse::NoConnection("the answer is longer than " +
                                                          std::to_string(owned->cap) + " bytes"));
        return;
    }
    if (!f || (!succeeded && f->status == 0)) {
        close();
        // The browser tells a page nothing more: no name, no connection, a timeout, or CORS refused it.
        Deliver(owned->request, WebResponse::NoConnection("the browser could not fetch the address (no "
                                                          "answer, or the server does not allow this page)"));
        return;
    }
    std::string ended = FinalUrl(f);
    if (!ended.empty() && ended != owned->request->url) {
        std::string refused = CheckAddress(ended, allowLoopbackHttp());
        if (!refused.empty()) {
            close();
            Deliver(owned->request, WebResponse::NoConnection("redirected to a refused address: " + refused));
            return;
        }
    }
    const long status = f->status;
    std::vector<uint8_t> body(f->data, f->data + f->numBytes);
    close();
    WebResponse response = WebResponse::Bytes(std::move(body), status);
    if (owned->request->kind == WebRequest::Kind::Texture && status < 400) {
        // Decoded off the main thread; the outcome reaches it like every other.
        decoders_.emplace_back([this, request = owned->request, response = std::move(response)]() mutable {
            DecodePicture(response);
            Deliver(request, std::move(response));
        });
        return;
    }
    Deliver(owned->request, std::move(response));
}

std::unique_ptr<WebClient> CreateNetworkWebClient(bool allowLoopbackHttp) {
    return std::make_unique<FetchWebClient>(allowLoopbackHttp);
}

}  // namespace velmora
