#pragma once
// A web client for tests: it sends nothing, keeps every request that passed the address rule, and
// answers when the test says so, through the engine's event queue as a real download would (so the
// answer arrives at the next frame's event point).
//
//   world.web->Answer(url, WebResponse::Ok(R"({"SendTraffic": true})"));   // every later request for url
//   world.web->Complete(0, WebResponse::Status(404));                       // the first open request
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/web_client.h"

namespace velmora::testing {

class RecordingWebClient : public WebClient {
  public:
    explicit RecordingWebClient(bool allowLoopbackHttp = false) : WebClient(allowLoopbackHttp) {}

    struct Sent {
        std::string url;
        WebRequest::Kind kind;
        std::shared_ptr<WebRequest> request;
    };
    const std::vector<Sent>& sent() const { return sent_; }
    std::vector<std::string> urls() const;

    // Answers this request and every later one for the address.
    void Answer(const std::string& url, WebResponse response);
    // Answers the n-th sent request (in sending order) that has no answer yet.
    void Complete(size_t openIndex, WebResponse response);
    size_t openCount() const;

  protected:
    void Send(const std::shared_ptr<WebRequest>& request) override;

  private:
    std::vector<Sent> sent_;
    std::vector<std::shared_ptr<WebRequest>> open_;
    std::map<std::string, WebResponse> answers_;
};

}  // namespace velmora::testing
