// The web client: the address rule, completion on the main thread at the next frame, results by status,
// texture decoding, and the offline client.
#include "platform/web/web_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/codecs/png_codec.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/sequences/sequence.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace velmora {
namespace {

struct AddressCase {
    const char* url;
    bool loopbackAllowed;
    bool accepted;
};

// GoogleTest finds this function by the argument's type, so it must stay in the same namespace as
// AddressCase. It makes a failing row readable by its address.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << "\"" << c.url << "\"" << (c.loopbackAllowed ? " with loopback allowed" : "");
}

class AddressRule : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressRule, DecidesWhatMayBeFetched) {
    const AddressCase& c = GetParam();
    // The returned text is the reason for refusing; an empty one means the address is accepted.
    std::string why = WebClient::CheckAddress(c.url, c.loopbackAllowed);
    EXPECT_EQ(why.empty(), c.accepted) << c.url << ": " << why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressRule,
    ::testing::Values(AddressCase{"https://config.velmora.example/promo.json", false, true},
                      AddressCase{"HTTPS://Config.Velmora.example/promo.json?x=1#top", false, true},
                      AddressCase{"https://config.velmora.example:8443/promo.json", false, true},
                      AddressCase{"http://config.velmora.example/promo.json", false, false},
                      AddressCase{"http://config.velmora.example/promo.json", true, false},
                      AddressCase{"http://127.0.0.1:8123/promo.json", false, false},
                      AddressCase{"http://127.0.0.1:8123/promo.json", true, true},
                      AddressCase{"http://127.0.0.1/promo.json", true, true},
                      // Look-alikes of the loopback address stay refused.
                      AddressCase{"http://127.0.0.1.velmora.example/promo.json", true, false},
                      AddressCase{"http://127.0.0.1@velmora.example/promo.json", true, false},
                      AddressCase{"http://localhost:8123/promo.json", true, false},
                      AddressCase{"https://user:pw@config.velmora.example/", false, false},
                      AddressCase{"https://config.velmora.example:0/", false, false},
                      AddressCase{"https://config.velmora.example:99999/", false, false},
                      AddressCase{"https://config.velmora.example:/", false, false},
                      AddressCase{"https:///promo.json", false, false},
                      AddressCase{"https://config velmora.example/", false, false},
                      AddressCase{"https://config.velmora.example/a\nb", false, false},
                      AddressCase{"https://config.velmora.example\\promo", false, false},
                      AddressCase{"file:///etc/passwd", true, false},
                      AddressCase{"ftp://config.velmora.example/", false, false},
                      AddressCase{"", false, false}),
    [](const auto& p) {
        // Some addresses appear twice, with and without the flag; the suffix tells their test
        // names apart.
        return testing::CaseName(p.index, p.param.url) + (p.param.loopbackAllowed ? "_loopback_allowed" : "");
    });

// A real encoded image, for tests that need the decoder to succeed or to fail on the size alone.
std::vector<uint8_t> PngOfSize(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
    return EncodePng(px.data(), w, h, 4);
}

// An empty scene is enough: the tests need a running engine, whose frames deliver the answers, but
// no objects.
struct WebFixture : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Empty", nlohmann::json::parse(R"({"objects": []})")}}}};
    void SetUp() override { world.Load("Empty"); }
};

TEST_F(WebFixture, AnAnswerArrivesAtTheNextFrameNotBefore) {
    auto req = world.web->Get("https://config.velmora.example/promo.json");
    ASSERT_EQ(world.web->openCount(), 1u);
    // The index counts the open requests; the one check above makes sure that 0 is the request
    // just sent.
    world.web->Complete(0, WebResponse::Ok(R"({"SendTraffic": true})"));
    EXPECT_FALSE(req->done);  // handed to the main thread, not applied from the delivering side
    world.Frames(1);
    ASSERT_TRUE(req->done);
    EXPECT_EQ(req->result, WebRequest::Result::Success);
    EXPECT_EQ(req->responseCode, 200);
    EXPECT_EQ(req->text(), R"({"SendTraffic": true})");
    EXPECT_FALSE(req->failed());
}

TEST_F(WebFixture, ResultsFollowTheExchange) {
    struct Case {
        WebResponse response;
        WebRequest::Result result;
        long code;
    };
    // An answer with an error status is a ProtocolError, while no answer at all is a
    // ConnectionError. A body one byte over the limit also counts as a ConnectionError, even
    // though the server replied. Success does not need a body: 204 has none.
    std::vector<Case> cases = {
        {WebResponse::Status(404, "not here"), WebRequest::Result::ProtocolError, 404},
        {WebResponse::Status(500), WebRequest::Result::ProtocolError, 500},
        {WebResponse::Status(204), WebRequest::Result::Success, 204},
        {WebResponse::NoConnection("timed out"), WebRequest::Result::ConnectionError, 0},
        {WebResponse::Bytes(std::vector<uint8_t>(WebClient::kMaxDocumentBytes + 1, 'x')),
         WebRequest::Result::ConnectionError, 200},
    };
    for (auto& c : cases) {
        auto req = world.web->Get("https://config.velmora.example/promo.json");
        // Index 0 fits in every round, because the request of the round before is no longer open.
        world.web->Complete(0, c.response);
        world.Frames(1);
        ASSERT_TRUE(req->done);
        EXPECT_EQ(req->result, c.result) << c.code;
        EXPECT_EQ(req->failed(), c.result != WebRequest::Result::Success);
        // The error text is empty exactly when the request succeeded, so callers may test either
        // one.
        EXPECT_EQ(req->result == WebRequest::Result::Success, req->error.empty()) << req->error;
        if (c.result == WebRequest::Result::ConnectionError) {
            // Nothing of the oversized body is kept, so a caller cannot use a part of it by
            // mistake.
            EXPECT_TRUE(req->body.empty());
        }
    }
}

TEST_F(WebFixture, ARefusedAddressFailsAtOnceAndSendsNothing) {
    auto req = world.web->Get("http://config.velmora.example/promo.json");
    // No frame has run yet: a refusal completes inside Get, unlike an answer from the network.
    ASSERT_TRUE(req->done);
    EXPECT_EQ(req->result, WebRequest::Result::ConnectionError);
    EXPECT_NE(req->error.find("https"), std::string::npos) << req->error;
    EXPECT_TRUE(world.web->sent().empty());
    // An empty address (a document without a picture address) completes too, so a waiting sequence goes on.
    auto none = world.web->GetTexture("");
    EXPECT_TRUE(none->done);
    EXPECT_EQ(none->texture, nullptr);
}

TEST_F(WebFixture, ATextureIsDecodedAndABadOneGivesNone) {
    auto good = world.web->GetTexture("https://cdn.velmora.example/a.png");
    auto bad = world.web->GetTexture("https://cdn.velmora.example/b.png");
    auto huge = world.web->GetTexture("https://cdn.velmora.example/c.png");
    // Answers go by address, so the order of the three requests does not matter, and they may be
    // given after the requests were made.
    world.web->Answer("https://cdn.velmora.example/a.png", WebResponse::Bytes(PngOfSize(3, 2)));
    world.web->Answer("https://cdn.velmora.example/b.png", WebResponse::Ok("<html>not a picture</html>"));
    world.web->Answer("https://cdn.velmora.example/c.png",
                      WebResponse::Bytes(PngOfSize(8193, 1)));  // above the decoder's limit
    world.Frames(1);
    // Checked first, because the result and texture of a request mean something only once it is
    // done.
    ASSERT_TRUE(good->done && bad->done && huge->done);
    ASSERT_NE(good->texture, nullptr);
    EXPECT_EQ(good->texture->Width(), 3);
    EXPECT_EQ(good->texture->Height(), 2);
    // A picture that does not decode is not a failed() request. Code that wants the texture must
    // therefore check the pointer as well, or it would use a null one.
    for (auto* r : {bad.get(), huge.get()}) {
        EXPECT_EQ(r->result, WebRequest::Result::DataProcessingError);
        EXPECT_EQ(r->texture, nullptr);
        EXPECT_FALSE(r->failed());  // the exchange itself worked
    }
}

TEST_F(WebFixture, AScriptedAnswerServesEveryRequestForTheAddress) {
    // Set before any request exists and not used up by the first: both get the 404, and both are
    // still recorded as sent.
    world.web->Answer("https://config.velmora.example/promo.json", WebResponse::Status(404));
    auto a = world.web->Get("https://config.velmora.example/promo.json");
    auto b = world.web->Get("https://config.velmora.example/promo.json");
    world.Frames(1);
    EXPECT_EQ(a->responseCode, 404);
    EXPECT_EQ(b->responseCode, 404);
    EXPECT_EQ(world.web->urls().size(), 2u);
}

// Points to the running test's own list. The engine creates the Fetcher from scene data, so the
// test cannot hand it the list directly. It must be set before Fetch runs.
std::vector<std::string>* gSteps = nullptr;

// Sends a request and sleeps until it is done, noting each step. The binding under the name
// "Fetch" is what lets the test start the sequence by text.
class Fetcher : public Component {
    VELMORA_COMPONENT(Fetcher)
  public:
    static void Bind(ClassBinder<Fetcher>& b) { b.Op("Fetch", &Fetcher::Fetch); }
    Sequence Fetch() {
        auto req = services().web->Get("https://config.velmora.example/promo.json");
        gSteps->push_back("sent");
        // The wait holds the address of the request's flag. The local req lives in the coroutine's
        // frame and keeps the request, and so the flag, alive while the sequence is suspended.
        co_await WaitUntil{&req->done};
        // The frame number goes into the note, so the test can check when the sequence resumed and
        // not just that it did.
        gSteps->push_back("done " + std::to_string(engine().time().frameCount) + " " + req->text());
    }
    Services& services() { return engine().services(); }
};

TEST(WebSequence, ASequenceWaitingForARequestResumesOnTheFrameTheAnswerArrives) {
    std::vector<std::string> steps;
    gSteps = &steps;
    testing::TestWorld world{
        {.scenes = {{"S", nlohmann::json::parse(
                              R"({"objects": [{"name": "F", "components": [{"class": "Fetcher"}]}]})")}}}};
    // Must come before Load, since the scene names the class.
    world.registry.Register<Fetcher>();
    world.Load("S");
    world.At("F").Get<Fetcher>()->StartSequence("Fetch", Value());
    world.Frames(3);
    // Three frames without an answer must not wake the sequence.
    EXPECT_EQ(steps, std::vector<std::string>{"sent"});
    world.web->Complete(0, WebResponse::Ok("hello"));
    // The answer falls between frames, so it is due on the very next one. If the count is 3 now,
    // the note must say 4. Two frames are run, so a sequence that resumes one frame late writes a
    // different number and fails the comparison.
    long long next = world.engine().time().frameCount + 1;
    world.Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"sent", "done " + std::to_string(next) + " hello"}));
    // The list is about to go out of scope.
    gSteps = nullptr;
}

TEST(OfflineWebClient, FailsEveryRequestAtOnceWithAClearError) {
    OfflineWebClient web;
    // There is no engine and no frame here, so each request must already be complete when the call
    // returns. That spares a waiting sequence from hanging when there is no network.
    for (auto req : {web.Get("https://config.velmora.example/promo.json"),
                     web.GetTexture("https://cdn.velmora.example/a.png")}) {
        ASSERT_TRUE(req->done);
        EXPECT_EQ(req->result, WebRequest::Result::ConnectionError);
        EXPECT_EQ(req->error, OfflineWebClient::kError);
        EXPECT_EQ(req->texture, nullptr);
    }
}

TEST(MainThreadLink, HoldsCallsUntilAnEngineIsAttached) {
    testing::TestWorld world{{.scenes = {{"Empty", nlohmann::json::parse(R"({"objects": []})")}}}};
    world.Load("Empty");
    MainThreadLink link;
    int ran = 0;
    // The call holds a reference to ran, which must outlive it.
    link.Post([&] { ++ran; });
    world.Frames(1);
    // A frame passes, but the link does not know the engine yet, so the call is kept and not lost.
    EXPECT_EQ(ran, 0);
    link.Attach(&world.engine());
    // Attaching hands the held call on without running it. It runs within the next frame, the same
    // place where calls posted later would run.
    EXPECT_EQ(ran, 0);
    world.Frames(1);
    EXPECT_EQ(ran, 1);
    // Lets go of the engine before the link and the world are destroyed.
    link.Attach(nullptr);
}

}  // namespace
}  // namespace velmora
