// The game's first scene with the real web client, fetching its remote document from a server on
// 127.0.0.1 that the test starts: for every kind of answer the frames go on while the network works, and
// only what the answer calls for is shown (the pop-up with its picture, the banner, or nothing).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/json_manager.h"
#include "backends/curl/curl_web_client.h"
#include "platform/content/texture.h"
#include "platform/ui/image.h"
#include "support/loopback_http_server.h"
#include "support/test_pictures.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using Server = testing::LoopbackHttpServer;

enum class Shown { PopUp, Banner, Nothing };

struct Case {
    const char* name;
    const char* path;  // where the settings say the document is
    std::function<Server::Reply(const std::string& picture)> document;
    Shown shown;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string Doc(const std::string& picture, const std::string& sendTraffic) {
    std::string d =
        R"({"GameLink": "https://store.velmora.example/pet-salon", "OneSignalSDK": "push-app-1", )"
        R"("GameImage": ")" +
        picture + "\"";
    return d + (sendTraffic.empty() ? "" : R"(, "SendTraffic": )" + sendTraffic) + "}";
}

class LoopbackDocument : public ::testing::TestWithParam<Case> {};

TEST_P(LoopbackDocument, TheFramesGoOnAndOnlyTheAnswersOutcomeIsShown) {
    const Case& c = GetParam();
    const auto picture = testing::SolidPng(48, 27, 0, 200, 0);
    std::string pictureUrl;
    Server server([&](const std::string& path) {
        if (path == "/pic.png")
            return Server::Response(200, std::string(picture.begin(), picture.end()), "image/png");
        if (path == "/loop") return Server::Redirect("/loop");
        return c.document(pictureUrl);
    });
    pictureUrl = server.Url("/pic.png");

    testing::TestWorld world;
    world.settings.remoteDocumentUrl = server.Url(c.path);
    // A request that gets no answer ends after a second and a half.
    CurlWebClient web(true, {.connectTimeoutMs = 1500, .transferTimeoutMs = 1500});
    web.AttachEngine(&world.engine());
    world.engine().services().web = &web;
    world.Load("Intro");

    GameObject& popUp = world.At("JsonManager/SendTraffic");
    const std::string banner = "ShowBanner " + world.settings.adUnits.banner;
    auto settled = [&] {
        const std::vector<std::string> lines = world.logLines();
        return popUp.activeSelf() || world.ads->Count(banner) > 0 || !world.push->appIds.empty() ||
               std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
                   return l.find("Remote document not fetched") != std::string::npos ||
                          l.find("not valid for JsonData") != std::string::npos;
               });
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = 0;
    while (!settled() && std::chrono::steady_clock::now() < until) {
        world.Frames(1);
        ++frames;
        std::this_thread::yield();
    }
    ASSERT_TRUE(settled()) << "no outcome within ten seconds";
    world.Frames(30);  // anything that would still follow has had its chance

    EXPECT_EQ(popUp.activeSelf(), c.shown == Shown::PopUp);
    EXPECT_EQ(world.ads->Count(banner), c.shown == Shown::Banner ? 1 : 0);
    EXPECT_EQ(world.push->appIds.empty(), c.shown == Shown::Nothing);
    if (c.shown == Shown::PopUp) {
        auto* image = world.At("JsonManager/SendTraffic/AnimationHolder/Body/GameImageFrame/SendTrafficImage")
                          .Get<RawImage>();
        ASSERT_NE(image->texture, nullptr);
        EXPECT_EQ(image->texture->Width(), 48);
    }
    // No retry in this run: one request for the document (a redirect loop: the first and three more).
    const bool loop = std::string(c.path) == "/loop";
    EXPECT_EQ(server.Count(c.path), loop ? 1 + CurlWebClient::kMaxRedirects : 1);
    EXPECT_EQ(server.Count("/pic.png"), c.shown == Shown::Nothing ? 0 : 1);
    if (std::string(c.name) == "NeverAnswers") {
        EXPECT_GT(frames, 30);  // the frames ran on while it hung
    }
    web.AttachEngine(nullptr);
}

const std::string kFiller(WebClient::kMaxDocumentBytes + 1, ' ');

INSTANTIATE_TEST_SUITE_P(
    Table, LoopbackDocument,
    ::testing::Values(
        Case{"SendTrafficTrue", "/promo.json",
             [](const std::string& p) { return Server::Json(Doc(p, "true")); }, Shown::PopUp},
        Case{"SendTrafficFalse", "/promo.json",
             [](const std::string& p) { return Server::Json(Doc(p, "false")); }, Shown::Banner},
        Case{"SendTrafficMissing", "/promo.json",
             [](const std::string& p) { return Server::Json(Doc(p, "")); }, Shown::Banner},
        Case{"NotFound", "/promo.json",
             [](const std::string& p) { return Server::Response(404, Doc(p, "true")); }, Shown::Nothing},
        Case{"ServerError", "/promo.json", [](const std::string&) { return Server::Response(500, "oops"); },
             Shown::Nothing},
        Case{"NotJson", "/promo.json",
             [](const std::string&) { return Server::Response(200, "<html/>", "text/html"); },
             Shown::Nothing},
        // A valid document, padded past the cap: refused, whether the length was given or not.
        Case{"OverCapWithLength", "/promo.json",
             [](const std::string& p) { return Server::Json(Doc(p, "true") + kFiller); }, Shown::Nothing},
        Case{"OverCapWithoutLength", "/promo.json",
             [](const std::string& p) {
                 return Server::Response(200, Doc(p, "true") + kFiller, "application/json", false);
             },
             Shown::Nothing},
        Case{"RedirectLoop", "/loop", [](const std::string&) { return Server::Redirect("/loop"); },
             Shown::Nothing},
        Case{"NeverAnswers", "/promo.json", [](const std::string&) { return Server::Hang(); },
             Shown::Nothing}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora
