// The libcurl web client against a server on 127.0.0.1 started by the test: documents and pictures, HTTP
// errors, redirects, the body caps (with and without a length), a server that never answers, and no
// network. Each test waits for its answers by stepping frames, for at most a few seconds.
#include "backends/curl/curl_web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/content/texture.h"
#include "support/loopback_http_server.h"
#include "support/test_pictures.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using Server = testing::LoopbackHttpServer;

// Only the length of these bodies matters to the tests, so the content is a single repeated
// letter.
std::string Filler(size_t n) {
    return std::string(n, 'x');
}

// Picks the reply by path alone; a path not listed gets an empty 404. The port is needed because
// /loop and /to-localhost redirect to absolute URLs, while /redirect sends a relative one.
Server::Reply Route(const std::string& path, int port) {
    const std::string self = "http://127.0.0.1:" + std::to_string(port);
    if (path == "/doc") return Server::Json(R"({"SendTraffic": true})");
    if (path == "/404") return Server::Response(404, "missing");
    if (path == "/500") return Server::Response(500, "broken");
    if (path == "/redirect") return Server::Redirect("/doc");
    if (path == "/loop") return Server::Redirect(self + "/loop");
    // The same server under another host name: following this redirect would succeed and raise the
    // count of /doc, which is how the test can tell that it was refused.
    if (path == "/to-localhost") return Server::Redirect("http://localhost:" + std::to_string(port) + "/doc");
    // This body and the next, one byte longer, pin the limit: exactly kMaxDocumentBytes is
    // accepted, one more is not.
    if (path == "/at-cap") return Server::Json(Filler(WebClient::kMaxDocumentBytes));
    if (path == "/big") return Server::Json(Filler(WebClient::kMaxDocumentBytes + 1));
    if (path == "/big-unsized")
        return Server::Response(200, Filler(WebClient::kMaxDocumentBytes + 1), "text/plain", false);
    if (path == "/big-chunked") return Server::Chunked(Filler(WebClient::kMaxDocumentBytes + 1));
    if (path == "/huge-picture")
        return Server::Response(200, Filler(WebClient::kMaxPictureBytes + 1), "image/png", false);
    if (path == "/hang") return Server::Hang();
    // Past the cap, then nothing more and no end: only a client that counts as it reads stops here.
    if (path == "/endless")
        return Server::Hang(
            Server::Response(200, Filler(WebClient::kMaxDocumentBytes + 1), "text/plain", false));
    return Server::Response(404, "");
}

// The order of the members matters. The pictures are built before the server whose handler reads
// them, and the client comes last, so it is destroyed before the server and the world it uses.
struct CurlFixture : ::testing::Test {
    // Short enough that a hanging answer ends the test quickly, long enough for the machine's slowest spells.
    static constexpr CurlLimits kTestLimits{.connectTimeoutMs = 5000, .transferTimeoutMs = 5000};
    testing::TestWorld world{{.scenes = {{"Empty", nlohmann::json::parse(R"({"objects": []})")}}}};
    std::vector<uint8_t> png = testing::SolidPng(12, 7, 255, 0, 0);
    std::vector<uint8_t> jpeg = testing::SolidJpeg(20, 10, 0, 0, 255);
    Server server{[this](const std::string& path) {
        if (path == "/pic.png")
            return Server::Response(200, std::string(png.begin(), png.end()), "image/png");
        if (path == "/pic.jpg")
            return Server::Response(200, std::string(jpeg.begin(), jpeg.end()), "image/jpeg");
        return Route(path, server.port());
    }};
    std::unique_ptr<CurlWebClient> web = Make(kTestLimits);

    // Attaches the new client to the world's engine. A test that replaces `web` detaches the old
    // client first, since this runs before the assignment destroys it.
    std::unique_ptr<CurlWebClient> Make(CurlLimits limits) {
        auto w = std::make_unique<CurlWebClient>(true, limits);
        w->AttachEngine(&world.engine());
        return w;
    }
    void SetUp() override { world.Load("Empty"); }
    void TearDown() override {
        // A test may already have detached and destroyed its client, which leaves `web` null.
        if (web) web->AttachEngine(nullptr);
    }
    // Steps frames until every request is done (at most ten seconds); returns the frames stepped.
    int Await(std::initializer_list<std::shared_ptr<WebRequest>> requests) {
        // Twice the transfer limit of the fixture, so a request that hangs reaches the client's
        // own timeout before this wait gives up. Running out of time here is not reported, which
        // is why callers check `done` or the result afterwards.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int frames = 0;
        auto allDone = [&] {
            for (auto& r : requests)
                if (!r->done) return false;
            return true;
        };
        // The requests are checked before the first step, so 0 comes back if all of them were
        // already done.
        while (!allDone() && std::chrono::steady_clock::now() < until) {
            world.Frames(1);
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }
};

TEST_F(CurlFixture, FetchesADocumentAndPicturesInBothFormats) {
    auto doc = web->Get(server.Url("/doc"));
    auto p = web->GetTexture(server.Url("/pic.png"));
    auto j = web->GetTexture(server.Url("/pic.jpg"));
    Await({doc, p, j});
    ASSERT_EQ(doc->result, WebRequest::Result::Success) << doc->error;
    EXPECT_EQ(doc->responseCode, 200);
    EXPECT_EQ(doc->text(), R"({"SendTraffic": true})");
    ASSERT_NE(p->texture, nullptr) << p->error;
    EXPECT_EQ(p->texture->Width(), 12);
    ASSERT_NE(j->texture, nullptr) << j->error;
    EXPECT_EQ(j->texture->Height(), 10);
    // Byte 2 of the first pixel. JPEG is lossy, so the test asks for a strong blue and not for
    // exactly 255.
    EXPECT_GT(j->texture->Pixels()[2], 200);  // blue
}

TEST_F(CurlFixture, StatusesAndRedirectsEndAsTheyShould) {
    struct Case {
        const char* path;
        WebRequest::Result result;
        long code;
        const char* error;  // part of the error text
    };
    // Code 0 goes with the rows where the client itself gives up, although the server did answer
    // with a redirect. An HTTP error keeps the server's status and is a ProtocolError instead.
    for (const Case& c : {Case{"/404", WebRequest::Result::ProtocolError, 404, "404"},
                          Case{"/500", WebRequest::Result::ProtocolError, 500, "500"},
                          Case{"/redirect", WebRequest::Result::Success, 200, ""},
                          Case{"/loop", WebRequest::Result::ConnectionError, 0, "more than 3 redirects"},
                          Case{"/to-localhost", WebRequest::Result::ConnectionError, 0, "refused address"}}) {
        auto req = web->Get(server.Url(c.path));
        Await({req});
        ASSERT_TRUE(req->done) << c.path;
        EXPECT_EQ(req->result, c.result) << c.path << ": " << req->error;
        EXPECT_EQ(req->responseCode, c.code) << c.path;
        // An empty `error` is found at position 0 of any string, so the success row passes
        // whatever the text is.
        EXPECT_NE(req->error.find(c.error), std::string::npos) << c.path << ": " << req->error;
    }
    // The first request plus one for each redirect followed: with the limit of 3 that the error
    // text names, the server sees /loop 4 times.
    EXPECT_EQ(server.Count("/loop"), 1 + CurlWebClient::kMaxRedirects);
    EXPECT_EQ(server.Count("/doc"), 1);  // the redirect's; localhost was never asked
}

TEST_F(CurlFixture, AnAnswerPastItsCapIsRefusedWhateverTheServerSaysOfItsLength) {
    struct Case {
        const char* path;
        bool picture;
        bool accepted;
    };
    // The picture row goes through GetTexture, because pictures have a cap of their own,
    // kMaxPictureBytes.
    for (const Case& c : {Case{"/at-cap", false, true}, Case{"/big", false, false},
                          Case{"/big-unsized", false, false}, Case{"/big-chunked", false, false},
                          Case{"/endless", false, false}, Case{"/huge-picture", true, false}}) {
        auto req = c.picture ? web->GetTexture(server.Url(c.path)) : web->Get(server.Url(c.path));
        Await({req});
        ASSERT_TRUE(req->done) << c.path;
        if (c.accepted) {
            EXPECT_EQ(req->result, WebRequest::Result::Success) << c.path << ": " << req->error;
            EXPECT_EQ(req->body.size(), WebClient::kMaxDocumentBytes);
        } else {
            EXPECT_EQ(req->result, WebRequest::Result::ConnectionError) << c.path;
            // The text matters as much as the result: a timeout on /endless would be a
            // ConnectionError too, and only "longer than" shows that the cap ended it.
            EXPECT_NE(req->error.find("longer than"), std::string::npos) << c.path << ": " << req->error;
            // What was read before the cap was passed is not handed on as a partial body.
            EXPECT_TRUE(req->body.empty());
        }
    }
}

TEST_F(CurlFixture, AServerThatNeverAnswersTimesOutWhileTheFramesGoOn) {
    web->AttachEngine(nullptr);
    // Shorter limits than the fixture's, as this test waits for one to run out. The check after
    // the thirty frames relies on their taking less than these 1.5 seconds.
    web = Make({.connectTimeoutMs = 1500, .transferTimeoutMs = 1500});
    auto req = web->Get(server.Url("/hang"));
    world.Frames(30);
    EXPECT_FALSE(req->done);  // thirty frames went by with the request still open
    int frames = Await({req});
    ASSERT_TRUE(req->done);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(req->result, WebRequest::Result::ConnectionError);
    // Leaves out the first letter so that both "Timed out" and "timed out" match.
    EXPECT_NE(req->error.find("imed out"), std::string::npos) << req->error;

    // A client that goes while a transfer hangs lets it go at once.
    auto left = web->Get(server.Url("/hang"));
    world.Frames(3);
    web->AttachEngine(nullptr);
    web.reset();
    // The test's own pointer keeps the request alive after the client is gone, and destroying the
    // client does not mark it done.
    EXPECT_FALSE(left->done);
}

TEST_F(CurlFixture, WithoutANetworkEveryRequestFailsAtOnceAndNothingIsSent) {
    // The client learns of the network's state from this device, so it is set before the network
    // is switched off.
    web->SetDevice(&world.device);
    world.device.SetNetwork(false);
    auto req = web->Get(server.Url("/doc"));
    // No frame has been stepped since Get, so the request was already finished when Get returned
    // it.
    EXPECT_TRUE(req->done);
    EXPECT_EQ(req->result, WebRequest::Result::ConnectionError);
    EXPECT_EQ(req->error, WebClient::kNoNetworkError);
    world.device.SetNetwork(true);
    auto again = web->Get(server.Url("/doc"));
    Await({again});
    EXPECT_EQ(again->result, WebRequest::Result::Success);
    // One entry for two requests: the first never reached the server, and the second shows that
    // the same client works again once the network is back.
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/doc"});
}

}  // namespace
}  // namespace velmora
