#pragma once
// A small HTTP server on 127.0.0.1 for tests of the real web client: it listens on a free port, answers
// each request with what the test's handler returns for its path, and keeps the paths it was asked for.
// A reply marked `hang` sends what it holds (maybe nothing) and then neither sends more nor closes: the
// connection stays open until the server goes. Nothing leaves the loopback interface.
//
//   LoopbackHttpServer server([](const std::string& path) { return LoopbackHttpServer::Json("{}"); });
//   web.Get(server.Url("/promo.json"));
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

class LoopbackHttpServer {
  public:
    struct Reply {
        std::string raw;  // the whole answer: status line, headers, body
        bool hang = false;
    };
    using Handler = std::function<Reply(const std::string& path)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    // The paths asked for so far, in order.
    std::vector<std::string> paths() const;
    int Count(const std::string& path) const;

    // Answers: with a Content-Length (or, lengthKnown false, none: the end of the body is the end of the
    // connection); chunked; a redirect; one that never comes.
    static Reply Response(int status, const std::string& body,
                          const std::string& contentType = "application/json", bool lengthKnown = true);
    static Reply Json(const std::string& body) { return Response(200, body); }
    static Reply Chunked(const std::string& body);
    static Reply Redirect(const std::string& location, int status = 302);
    static Reply Hang() { return Reply{std::string(), true}; }
    static Reply Hang(const Reply& sentFirst) { return Reply{sentFirst.raw, true}; }

  private:
    void Run();
    Handler handler_;
    int listen_ = -1, wake_ = -1, port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

}  // namespace velmora::testing
