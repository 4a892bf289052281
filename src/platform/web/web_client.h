#pragma once
// The web client: text and texture downloads by address (HTTPS GET). A download runs outside the frame
// loop; its completion is handed to the main thread through the engine's event queue, so a sequence waits
// for it with `co_await WaitUntil{&req->done};` (req held in the sequence) and reads the request afterwards.
//
// Every address passes one rule before anything is sent: a well-formed address (platform/web/web_address.h),
// https only, except plain http to 127.0.0.1 when the settings allow it (local test servers). A refused
// address completes the request at once with a connection error that says why, and so does every
// request while the device reports no network.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codecs/png_codec.h"

namespace velmora {

class Device;
class Engine;
class Texture;

// How services outside the frame loop reach the main thread: through the engine's event queue, handled
// at a fixed point of the next frame. Calls made while no engine is attached are held and handed to the
// next engine attached, so nothing arrives early or on the wrong thread. Safe to use from any thread.
class MainThreadLink {
  public:
    void Attach(Engine* engine);
    void Post(std::function<void()> fn);
    bool attached() const;

  private:
    mutable std::mutex mutex_;
    Engine* engine_ = nullptr;
    std::vector<std::function<void()>> held_;
};

struct WebRequest {
    enum class Kind { Text, Texture };
    // As the request ended: a completed exchange with a 2xx/3xx status is Success, a status of 400 or
    // more is ProtocolError, no exchange at all (refused address, no network, timeout) is ConnectionError,
    // and a texture whose bytes cannot be decoded is DataProcessingError.
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    std::string url;
    Kind kind = Kind::Text;
    // Texture downloads: the picture must fit these (what its place on the screen can show); set before
    // the request is sent, read by the thread that decodes it.
    PngLimits pictureLimits;

    // Written on the main thread only, all at once when the request completes.
    bool done = false;
    Result result = Result::InProgress;
    long responseCode = 0;  // the HTTP status; 0 when there was no exchange
    std::string error;      // why it failed; empty on success
    std::vector<uint8_t> body;
    // Texture downloads: the decoded picture; nullptr when the download or the decoding failed.
    std::shared_ptr<Texture> texture;

    std::string text() const { return std::string(body.begin(), body.end()); }
    bool failed() const { return result == Result::ConnectionError || result == Result::ProtocolError; }
};

// What an implementation found out about one request, before it is applied on the main thread.
struct WebResponse {
    bool connected = false;  // false: no exchange took place (error says why)
    long status = 0;
    std::vector<uint8_t> body;
    std::string error;
    // A picture an implementation has already decoded off the main thread (DecodePicture); otherwise the
    // main thread decodes it when the outcome is applied.
    bool pictureDecoded = false;
    std::shared_ptr<Texture> picture;
    std::string pictureError;

    static WebResponse Ok(std::string_view body, long status = 200);
    static WebResponse Bytes(std::vector<uint8_t> body, long status = 200);
    static WebResponse Status(long status, std::string_view body = {});
    static WebResponse NoConnection(std::string error);
};

class WebClient {
  public:
    // The game only fetches a small document and a picture: a longer answer is refused (a connection
    // error), and implementations stop reading as soon as it passes the cap, whatever the server said
    // its length would be.
    static constexpr size_t kMaxDocumentBytes = size_t{64} << 10;
    static constexpr size_t kMaxPictureBytes = size_t{8} << 20;
    static size_t BodyCap(WebRequest::Kind kind) {
        return kind == WebRequest::Kind::Texture ? kMaxPictureBytes : kMaxDocumentBytes;
    }

    explicit WebClient(bool allowLoopbackHttp = false) : allowLoopbackHttp_(allowLoopbackHttp) {}
    virtual ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET for the address. The request completes later on the main thread (a refused address:
    // at once). Call from the main thread.
    std::shared_ptr<WebRequest> Get(std::string url);
    // The same, and the answer is decoded as a PNG or JPEG picture into request->texture; a picture
    // beyond the limits is refused (a DataProcessingError) before its pixels take memory.
    std::shared_ptr<WebRequest> GetTexture(std::string url, const PngLimits& limits = {});

    // Where completions go; the app attaches its engine, and detaches it before the engine goes.
    void AttachEngine(Engine* engine) { link_.Attach(engine); }
    bool allowLoopbackHttp() const { return allowLoopbackHttp_; }
    // While this device reports no network every request fails at once. nullptr: always reachable.
    void SetDevice(const Device* device) { device_ = device; }
    static constexpr const char* kNoNetworkError = "no network: the device is not connected";

    // How many requests were sent and have not completed yet (requests nobody holds any more do not
    // count). On the main thread: the headless driver's wait-web runs frames until this is 0.
    size_t InFlight();

    // The address rule: empty text when the address may be fetched, else the reason it may not.
    static std::string CheckAddress(std::string_view url, bool allowLoopbackHttp);

    // Decodes the body of a picture answer into response.picture (or pictureError), on any thread. Large
    // pictures take tens of milliseconds: implementations call this on their own thread.
    static void DecodePicture(WebResponse& response, const PngLimits& limits = {});

  protected:
    // Sends an accepted request. The implementation calls Deliver once, from any thread, when it knows
    // the outcome.
    virtual void Send(const std::shared_ptr<WebRequest>& request) = 0;
    // Hands the outcome to the main thread, where it is applied to the request (decoding a texture).
    void Deliver(const std::shared_ptr<WebRequest>& request, WebResponse response);
    // Applies an outcome to a request now; on the main thread only.
    static void Complete(WebRequest& request, WebResponse response);

  private:
    std::shared_ptr<WebRequest> Start(std::string url, WebRequest::Kind kind, const PngLimits& limits = {});
    bool allowLoopbackHttp_;
    const Device* device_ = nullptr;
    MainThreadLink link_;
    std::vector<std::weak_ptr<WebRequest>> sent_;  // main thread only
};

// The web client of an offline run (--offline): every request fails at once, and nothing is sent.
class OfflineWebClient : public WebClient {
  public:
    using WebClient::WebClient;
    static constexpr const char* kError = "offline: this run makes no web requests";

  protected:
    void Send(const std::shared_ptr<WebRequest>& request) override;
};

}  // namespace velmora
