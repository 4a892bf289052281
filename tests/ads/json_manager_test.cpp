// JsonManager on the game's own content: the remote document decides between the cross-promotion pop-up
// and the banner, starts the push SDK, and without a document nothing is shown and nothing is retried.
#include "ads/json_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/codecs/png_codec.h"
#include "platform/content/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "shell/menu_manager.h"
#include "shell/shell_world.h"
#include "support/test_pictures.h"
#include "support/test_world.h"

namespace velmora {
namespace {

const char* kPicture = "https://cdn.velmora.example/pet-salon.png";

// The argument is pasted in as raw JSON, not as a quoted string: "true" yields the boolean true.
// An empty argument leaves the SendTraffic key out altogether, which is how the missing-key case
// is made.
std::string Document(const std::string& sendTraffic) {
    std::string d = R"({"GameLink": "https://store.velmora.example/pet-salon", "GameImage": ")" +
                    std::string(kPicture) + R"(", "OneSignalSDK": "push-app-1", "ShowLaterRateUs": true)";
    if (!sendTraffic.empty()) d += R"(, "SendTraffic": )" + sendTraffic;
    return d + "}";
}

// Every byte is 180, alpha included, so a 64 x 36 picture starts as 9216 bytes. The cast comes
// first so that the whole product is computed as size_t.
std::vector<uint8_t> Png(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 180);
    return EncodePng(px.data(), w, h, 4);
}

// One answer to the document request and what must follow from it. At most one of popUp and banner
// is true; both false means that the document was refused and nothing may be shown.
struct Outcome {
    const char* name;
    WebResponse document;
    bool popUp;
    bool banner;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failure messages instead of a dump of the struct's bytes.
void PrintTo(const Outcome& c, std::ostream* os) {
    *os << c.name;
}

// Each case gets a world of its own. The url member is initialised from the world's settings, so
// it has to stay declared after world.
class RemoteDocument : public ::testing::TestWithParam<Outcome> {
  protected:
    testing::TestWorld world;
    std::string url = world.settings.remoteDocumentUrl;
    GameObject& PopUp() { return world.At("JsonManager/SendTraffic"); }
    // Counts only exact matches with the document's address, so a request for the picture does not
    // disturb the check for a single fetch.
    int DocumentRequests() {
        int n = 0;
        for (auto& u : world.web->urls()) n += u == url ? 1 : 0;
        return n;
    }
};

TEST_P(RemoteDocument, ShowsThePopUpOrTheBannerOrNothing) {
    const Outcome& c = GetParam();
    world.Load("Intro");
    ASSERT_EQ(world.web->urls(), std::vector<std::string>{url});  // fetched as the first scene comes in
    // The picture's answer is put in place before the document's: so far only the document has
    // been requested, and its arrival is what sets off the second request. With the order kept,
    // the half second below covers both.
    world.web->Answer(kPicture, WebResponse::Bytes(Png(64, 36)));
    world.web->Answer(url, c.document);
    world.Seconds(0.5f);
    EXPECT_EQ(PopUp().activeSelf(), c.popUp);
    EXPECT_EQ(world.ads->Count("ShowBanner " + world.settings.adUnits.banner), c.banner ? 1 : 0);
    // An accepted document leads to either the pop-up or the banner, so this doubles as the test
    // for acceptance. The push SDK start, the stored fields and the second web request all hang on
    // it, with the banner just as with the pop-up.
    const bool fetched = c.popUp || c.banner;
    EXPECT_EQ(world.push->appIds,
              fetched ? std::vector<std::string>{"push-app-1"} : std::vector<std::string>{});
    auto* manager = world.At("JsonManager").Get<JsonManager>();
    EXPECT_EQ(manager->dataObject.OneSignalSDK, fetched ? "push-app-1" : "");
    if (c.popUp) {
        auto* image = world.At("JsonManager/SendTraffic/AnimationHolder/Body/GameImageFrame/SendTrafficImage")
                          .Get<RawImage>();
        ASSERT_NE(image->texture, nullptr);
        EXPECT_EQ(image->texture->Width(), 64);
    }
    // One fetch per run: nothing is tried again, whatever came back, also after the scene changes.
    world.Seconds(5);
    EXPECT_EQ(DocumentRequests(), 1);
    EXPECT_EQ(world.web->urls().size(), fetched ? 2u : 1u);
}

// A missing SendTraffic counts as false and gives the banner, but one of the wrong type refuses
// the whole document. NotFound carries a body that would be valid, so it proves that the status
// alone is enough to refuse it. The last three arrive with a good status and fail on their
// content: no JSON, an array in place of an object, and a text where a boolean belongs.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteDocument,
    ::testing::Values(Outcome{"SendTrafficTrue", WebResponse::Ok(Document("true")), true, false},
                      Outcome{"SendTrafficFalse", WebResponse::Ok(Document("false")), false, true},
                      Outcome{"SendTrafficMissing", WebResponse::Ok(Document("")), false, true},
                      Outcome{"NotFound", WebResponse::Status(404, Document("true")), false, false},
                      Outcome{"ServerError", WebResponse::Status(500), false, false},
                      Outcome{"NoConnection", WebResponse::NoConnection("could not resolve host"), false,
                              false},
                      Outcome{"NotJson", WebResponse::Ok("<html>promo</html>"), false, false},
                      Outcome{"NotAnObject", WebResponse::Ok(R"(["SendTraffic", true])"), false, false},
                      Outcome{"WrongType", WebResponse::Ok(R"({"SendTraffic": "yes"})"), false, false}),
    [](const ::testing::TestParamInfo<Outcome>& p) { return std::string(p.param.name); });

// A picture that cannot be fetched must not hold back the pop-up: the texture stays null while the
// play and close buttons keep working. The link opened is the document's GameLink. The wait after
// the close press gives the pop-up time to go inactive.
TEST(RemoteDocumentPopUp, ItsButtonOpensTheGameAndItClosesWithoutThePicture) {
    testing::TestWorld world;
    world.Load("Intro");
    world.web->Answer(kPicture, WebResponse::Status(404));  // the pop-up shows without its picture
    world.web->Answer(world.settings.remoteDocumentUrl, WebResponse::Ok(Document("true")));
    world.Seconds(0.5f);
    const std::string body = "JsonManager/SendTraffic/AnimationHolder/Body/";
    GameObject& popUp = world.At("JsonManager/SendTraffic");
    ASSERT_TRUE(popUp.activeSelf());
    EXPECT_EQ(world.At(body + "GameImageFrame/SendTrafficImage").Get<RawImage>()->texture, nullptr);

    world.At(body + "ButtonPlay").Get<Button>()->Click();
    EXPECT_EQ(world.device.openedUrls, std::vector<std::string>{"https://store.velmora.example/pet-salon"});
    world.At(body + "ButtonClose").Get<Button>()->Click();
    world.Seconds(0.5f);
    EXPECT_FALSE(popUp.activeSelf());
    // It lives above the scenes: the intro moves on and the pop-up's object is still there.
    world.Seconds(3);
    EXPECT_NE(world.engine().CurrentSceneName(), "Intro");
    EXPECT_NE(world.engine().FindAny("JsonManager/SendTraffic"), nullptr);
}

// The pop-up's frame is 640 x 360: a picture up to four times that each way is shown; larger ones, files
// far too small for the picture they declare and truncated ones are refused before they take memory, and
// the log says why.
struct PictureCase {
    // The picture is built by a function, so the large ones are made only when their case runs and
    // not while the table is being registered. The refusal is a fragment to be found in the log
    // line, not the whole line.
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    std::string refusal;  // empty: the picture is shown
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// Keeps the first three quarters of the bytes, so 4000 would become 3000. The size declared at the
// front, 640 x 360, is within the limits, so the refusal has to come from the missing data and not
// from the dimensions.
std::vector<uint8_t> TruncatedProgressiveJpeg() {
    auto jpeg = testing::SolidJpeg(640, 360, 30, 160, 220, false, true);
    jpeg.resize(jpeg.size() * 3 / 4);
    return jpeg;
}

class RemotePicture : public ::testing::TestWithParam<PictureCase> {};

// The pop-up itself must open in every case; only the picture is withheld. The rfind at position 0
// is a starts-with test that picks out the refusal lines. A shown picture must leave none of them
// and a refused one exactly one, so a refusal is neither silent nor repeated.
TEST_P(RemotePicture, IsShownOnlyWhenItFitsThePopUp) {
    testing::TestWorld world;
    world.Load("Intro");
    const std::vector<uint8_t> file = GetParam().file();
    world.web->Answer(kPicture, WebResponse::Bytes(file));
    world.web->Answer(world.settings.remoteDocumentUrl, WebResponse::Ok(Document("true")));
    world.Seconds(0.5f);
    ASSERT_TRUE(world.At("JsonManager/SendTraffic").activeSelf());
    auto texture = world.At("JsonManager/SendTraffic/AnimationHolder/Body/GameImageFrame/SendTrafficImage")
                       .Get<RawImage>()
                       ->texture;
    std::vector<std::string> refusals;
    for (const std::string& line : world.logLines())
        if (line.rfind("The promotion picture is not shown: ", 0) == 0) refusals.push_back(line);
    if (GetParam().refusal.empty()) {
        EXPECT_NE(texture, nullptr);
        EXPECT_EQ(refusals, std::vector<std::string>{});
    } else {
        EXPECT_EQ(texture, nullptr) << file.size() << " bytes";
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_NE(refusals[0].find(GetParam().refusal), std::string::npos) << refusals[0];
    }
}

// Two limits are at work: 2560 on a side and 3686400 pixels in all, which is 2560 x 1440.
// FlatOneBitPngAtTheLimit meets the second exactly and is shown. A 2560 x 2560 picture passes the
// side test but has 6553600 pixels and is refused. JpegHeaderOf8192 is a 16 x 16 file whose header
// claims 8192 x 8192, so the declared size must be judged, not the amount of data.
INSTANTIATE_TEST_SUITE_P(
    Table, RemotePicture,
    ::testing::Values(
        PictureCase{"PngTwiceTheFrame", [] { return testing::SolidPng(1280, 720, 200, 90, 40); }, ""},
        PictureCase{"JpegOfTheFrame", [] { return testing::SolidJpeg(640, 360, 30, 160, 220); }, ""},
        PictureCase{"SquarePng", [] { return testing::SolidPng(1024, 1024, 1, 2, 3); }, ""},
        // The best a real file compresses, at the largest size shown.
        PictureCase{"FlatOneBitPngAtTheLimit", [] { return testing::FlatOneBitPng(2560, 1440); }, ""},
        PictureCase{"OneBitPngOf8192", [] { return testing::FlatOneBitPng(8192, 8192); },
                    "the picture is 8192x8192, larger than 2560x2560"},
        PictureCase{"PngTooManyPixels", [] { return testing::FlatOneBitPng(2560, 2560); },
                    "more than 3686400 pixels"},
        PictureCase{"JpegHeaderOf8192",
                    [] { return testing::WithJpegSize(testing::SolidJpeg(16, 16, 9, 9, 9), 8192, 8192); },
                    "8192x8192 pixels, above the limit of 2560x2560"},
        PictureCase{"PngHeaderOnly", [] { return testing::FlatOneBitPng(2560, 1440, false); },
                    "bytes are far too few for a 2560x1440 picture"},
        PictureCase{"TruncatedProgressiveJpeg", TruncatedProgressiveJpeg,
                    "the data ends before the picture does"}),
    [](const ::testing::TestParamInfo<PictureCase>& p) { return std::string(p.param.name); });

// Both scenes hold the same object, so loading the second one brings a copy while the first
// manager lives on. Two frames are enough for the copy to go. The single URL is the first
// manager's document request; it is left unanswered here, so no picture request adds to the count.
TEST(RemoteDocumentPopUp, ASecondManagerFromALaterSceneRemovesItselfWithoutFetching) {
    nlohmann::json scene = {
        {"objects", {{{"name", "JsonManager"}, {"components", {{{"class", "JsonManager"}}}}}}}};
    testing::TestWorld world{{.scenes = {{"First", scene}, {"Later", scene}}}};
    world.Load("First");
    JsonManager* first = JsonManager::Instance.get();
    world.Load("Later");
    world.Frames(2);
    EXPECT_EQ(JsonManager::Instance.get(), first);
    EXPECT_EQ(world.web->urls().size(), 1u);
    int managers = 0;
    world.engine().ForEachObject(false, [&](GameObject& o) { managers += o.Get<JsonManager>() ? 1 : 0; });
    EXPECT_EQ(managers, 1);
}

// Runs one frame of a sixtieth of a second with the back key pressed. The key is not held into
// later frames, so two calls are two separate presses.
void PressBack(testing::TestWorld& world) {
    world.engine().Step(1.f / 60, {}, true);
}

// The pop-up lies over every scene, wherever the document finds the player: the back key closes it first,
// and only then does what it does in that scene with nothing open ("Main" quits, "DressUp" asks "Leaving?").
TEST(RemoteDocumentPopUp, TheBackKeyClosesItBeforeAnythingElse) {
    struct Case {
        const char* arrivesIn;  // the scene on when the document comes back
        const char* scene;      // the scene where back is pressed
        bool closeButton;       // closed by its own button instead of the first back
    } cases[] = {
        {"Intro", "Main", false}, {"Main", "Main", false},     {"Intro", "Main", true},
        {"Main", "Main", true},   {"Intro", "DressUp", false}, {"DressUp", "DressUp", false},
    };
    // The document's request stays open until it is answered, so the moment of the answer decides
    // in which scene the pop-up appears. DressUp is always entered by way of Main, and in the
    // Intro cases the pop-up has to survive those scene changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arrivesIn) + " then " + c.scene +
                     (c.closeButton ? ", its button" : ", back"));
        testing::TestWorld world;
        world.Load("Intro");
        world.web->Answer(kPicture, WebResponse::Bytes(Png(64, 36)));
        const std::string url = world.settings.remoteDocumentUrl;
        if (std::string(c.arrivesIn) == "Intro") world.web->Answer(url, WebResponse::Ok(Document("true")));
        ASSERT_TRUE(testing::RunUntilScene(world, "Main"));
        if (std::string(c.scene) == "DressUp") world.Load("DressUp");
        world.Seconds(1);
        if (std::string(c.arrivesIn) != "Intro") {
            world.web->Answer(url, WebResponse::Ok(Document("true")));
            world.Seconds(0.5f);
        }
        GameObject& popUp = world.At("JsonManager/SendTraffic");
        ASSERT_TRUE(popUp.activeSelf());
        const bool main = std::string(c.scene) == "Main";
        // A popupType of 1 is the value with nothing open. In Main the remote pop-up registers
        // under its own value, while in DressUp it leaves the 1 in place, so there the number does
        // not tell that it is open.
        EXPECT_EQ(MenuManager::popupType, main ? MenuManager::kCrossPromotionOpen : 1);

        if (c.closeButton)
            world.At("JsonManager/SendTraffic/AnimationHolder/Body/ButtonClose").Get<Button>()->Click();
        else
            PressBack(world);
        // Checked straight after the first press or click, before more time passes: popupType is
        // already back at 1, and neither the quit nor the "Leaving?" pop-up was set off. The
        // pop-up's object goes inactive later, which is why that check waits 1.3 seconds.
        EXPECT_FALSE(world.engine().quitRequested());
        EXPECT_EQ(MenuManager::popupType, 1);
        if (!main) {
            EXPECT_FALSE(world.At("Canvas/PopUpBack").activeSelf());
        }
        world.Seconds(1.3f);
        EXPECT_FALSE(popUp.activeSelf());

        // Now as with nothing open.
        PressBack(world);
        if (main) {
            EXPECT_TRUE(world.engine().quitRequested());
        } else {
            EXPECT_TRUE(world.At("Canvas/PopUpBack").activeSelf());
            EXPECT_EQ(MenuManager::popupType, 2);
        }
        for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
    }
}

// Main's own "New!" and the PLAY of the pop-up it opens lead to the promoted game: without a document they
// are faded and take no press; once one is in (before Main or while it is on) they work, and the pop-up
// shows the document's picture.
TEST(RemoteDocumentNewGame, NewAndPlayWorkOnlyOnceTheDocumentNamesAGame) {
    // An accepted document is not enough, since the button also needs an address it can open:
    // without a GameLink, or with a javascript: one, it stays faded. That script case uses the
    // json delimiter because its text contains a closing parenthesis followed by a quote, which
    // would end a plain raw string early.
    struct Case {
        const char* name;
        WebResponse document;
        bool beforeMain;
        bool usable;
    } cases[] = {
        {"NoDocument", WebResponse::Status(404), true, false},
        {"NoConnection", WebResponse::NoConnection("could not resolve host"), true, false},
        {"PopUpDocument", WebResponse::Ok(Document("true")), true, true},
        {"BannerDocument", WebResponse::Ok(Document("false")), true, true},
        {"DocumentWhileMainIsOn", WebResponse::Ok(Document("true")), false, true},
        {"DocumentWithoutAnAddress", WebResponse::Ok(R"({"SendTraffic": false, "OneSignalSDK": "a"})"), true,
         false},
        {"DocumentWithAScript", WebResponse::Ok(R"json({"GameLink": "javascript:alert(1)"})json"), true,
         false},
    };
    const std::string newGame = "Canvas/MainMenu/NewGameButton";
    const std::string popUp = "Canvas/PopUps/PopUpInterstitial";
    const std::string play = popUp + "/AnimationHolder/Body/ButtonPlay";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestWorld world;
        world.Load("Intro");
        world.web->Answer(kPicture, WebResponse::Bytes(Png(64, 36)));
        if (c.beforeMain) world.web->Answer(world.settings.remoteDocumentUrl, c.document);
        ASSERT_TRUE(testing::RunUntilScene(world, "Main"));
        world.Seconds(1);
        // The document is still on its way here, so the button must first be seen disabled. The
        // answer then has to enable it in the running scene, without Main being loaded again.
        if (!c.beforeMain) {
            EXPECT_FALSE(world.At(newGame).Get<Button>()->interactable);
            world.web->Answer(world.settings.remoteDocumentUrl, c.document);
            world.Seconds(0.5f);
        }
        // The remote pop-up, when the document brings one, lies over Main: out of the way first.
        if (world.At("JsonManager/SendTraffic").activeSelf()) {
            world.At("JsonManager").Get<JsonManager>()->ClosePopUp();
            world.Seconds(1.3f);
        }
        EXPECT_EQ(world.At(newGame).Get<Button>()->interactable, c.usable);
        EXPECT_FLOAT_EQ(world.At(newGame).Get<CanvasGroup>()->alpha, c.usable ? 1.f : 0.4f);

        // The tap is made in the unusable cases too, to prove that a faded button opens nothing:
        // popupType stays at 1 instead of going to 3. Those cases end after that, because PLAY is
        // reached only through the pop-up.
        testing::Tap(world, newGame);
        world.Seconds(0.5f);
        EXPECT_EQ(world.At(popUp).activeSelf(), c.usable);
        EXPECT_EQ(MenuManager::popupType, c.usable ? 3 : 1);
        if (!c.usable) continue;
        EXPECT_TRUE(world.At(play).Get<Button>()->interactable);
        auto picture =
            world.At(popUp + "/AnimationHolder/Body/GameImageFrame/GameImage").Get<RawImage>()->texture;
        const bool pictureShown =
            std::string(c.name) != "BannerDocument";  // only the pop-up's document fetches it for showing
        EXPECT_EQ(picture != nullptr, pictureShown);
        testing::Tap(world, play);
        EXPECT_EQ(world.device.openedUrls,
                  std::vector<std::string>{"https://store.velmora.example/pet-salon"});
    }
}

// An unknown key is ignored and a null counts as missing, so OneSignalSDK keeps its empty default.
// There is no conversion between types: a 1 for SendTraffic throws just as a 7 for GameImage does,
// and so does 42, which is valid JSON but no object. The exception must be a std::runtime_error;
// the JSON library's own exceptions derive directly from std::exception and would fail this check
// if they came through unchanged.
TEST(JsonDataRecord, FillsTheFieldsByNameAndLeavesMissingOnesAtTheirDefaults) {
    JsonData d = JsonData::FromJson(R"({"SendTraffic": true, "GameLink": "https://a.example/", "Other": 1,
                                         "OneSignalSDK": null})");
    EXPECT_TRUE(d.SendTraffic);
    EXPECT_FALSE(d.ShowLaterRateUs);
    EXPECT_EQ(d.GameLink, "https://a.example/");
    EXPECT_EQ(d.GameImage, "");
    EXPECT_EQ(d.OneSignalSDK, "");
    for (const char* bad : {"", "nope", "42", R"({"GameImage": 7})", R"({"SendTraffic": 1})"})
        EXPECT_THROW(JsonData::FromJson(bad), std::runtime_error) << bad;
}

}  // namespace
}  // namespace velmora
