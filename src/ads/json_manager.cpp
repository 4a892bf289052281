#include "ads/json_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "platform/content/settings.h"
#include "platform/content/texture.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/ad_sdk.h"
#include "platform/os/device.h"
#include "platform/os/push_sdk.h"
#include "platform/text/quote.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/web/web_client.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"

namespace velmora {

// The document as `dump` shows it; content cannot set it.
template <>
struct Codec<JsonData> {
    static std::string TypeName() { return "record"; }
    static void Set(JsonData&, const nlohmann::json&, ContentContext& ctx) {
        ctx.Fail("the remote document is read at run time, not set in content");
    }
    static void Get(const JsonData& d, nlohmann::json& out) {
        out = {{"SendTraffic", d.SendTraffic},
               {"ShowLaterRateUs", d.ShowLaterRateUs},
               {"GameLink", d.GameLink},
               {"GameImage", d.GameImage},
               {"OneSignalSDK", d.OneSignalSDK}};
    }
};

namespace {
// The promoted game's picture fills the pop-up's frame (640 x 360 canvas pixels in the game's content). Four
// times that each way is still sharp on any screen; a far larger picture only costs a frame and hundreds of
// megabytes, so it is refused before its pixels are decoded.
constexpr float kShownSideFactor = 4;
// Real PNG and JPEG files hold one byte for at most a few thousand pixels (a flat 1-bit PNG, the best
// case for deflate, about one per 8,000): a file with fewer bytes than that is refused before decoding.
constexpr uint64_t kMaxPixelsPerByte = 16384;

PngLimits PictureLimits(const RawImage* shownIn) {
    PngLimits limits;
    limits.maxPixelsPerByte = kMaxPixelsPerByte;
    if (!shownIn) return limits;
    const Vec2 shown = shownIn->gameObject().rect().Size();
    const float w = std::max(shown.x, 1.f) * kShownSideFactor, h = std::max(shown.y, 1.f) * kShownSideFactor;
    // Either side may be the long one: the picture's shape is the promoted game's choice.
    const int side = static_cast<int>(std::min(std::max(w, h), static_cast<float>(limits.maxWidth)));
    limits.maxWidth = limits.maxHeight = side;
    limits.maxPixels = std::min(limits.maxPixels, static_cast<uint64_t>(w) * static_cast<uint64_t>(h));
    return limits;
}
}  // namespace

void JsonManager::Bind(ClassBinder<JsonManager>& b) {
    b.Static("Instance", &Instance);
    b.Reset([] {
        Instance.Reset();
        playerInstance.Reset();
    });
    b.Field("SendTraffic", &JsonManager::SendTraffic)
        .Field("SendTrafficImage", &JsonManager::SendTrafficImage)
        .Field("jsonUrl", &JsonManager::jsonUrl, Settable::No)  // the settings file's remote_document_url
        .Field("dataObject", &JsonManager::dataObject, Settable::No)
        .Field("OpenLinkBtn", &JsonManager::OpenLinkBtn);
    b.Op("OpenLink", &JsonManager::OpenLink).Op("ClosePopUp", &JsonManager::ClosePopUp);
}

void JsonManager::OnCreated() {
    engine().MarkSurvive(gameObject());
    if (playerInstance) {
        engine().Destroy(gameObject());
        return;
    }
    playerInstance = SelfHandle();
    Instance = SelfHandle();
    if (const Settings* s = engine().services().settings) jsonUrl = s->remoteDocumentUrl;
    StartSequence(FetchSequence());
}

Sequence JsonManager::FetchSequence() {
    Services& s = engine().services();
    std::shared_ptr<WebRequest> document = s.Require<WebClient>().Get(jsonUrl);
    co_await WaitUntil{&document->done};
    if (document->failed()) {
        engine().LogLine("Remote document not fetched: " + document->error);
        co_await WaitNextFrame{};
        co_return;
    }
    // A body that is not the document ends the sequence here, as a failure of this step.
    dataObject = JsonData::FromJson(document->text());
    document.reset();

    // The picture's outcome is not looked at: a failed download leaves the pop-up without its picture.
    std::shared_ptr<WebRequest> picture =
        s.Require<WebClient>().GetTexture(dataObject.GameImage, PictureLimits(SendTrafficImage.get()));
    co_await WaitUntil{&picture->done};
    if (!picture->texture) engine().LogLine("The promotion picture is not shown: " + Quote(picture->error));
    s.Require<PushSdk>().Initialize(dataObject.OneSignalSDK);
    if (dataObject.SendTraffic) {
        SendTrafficImage->texture = picture->texture;
        SendTraffic->SetActive(true);
        // Over whatever scene is on: the back key closes it first.
        MenuManager::PopUpOverScenesShown(engine(), *SendTraffic);
    } else {
        // Sent even when the banner is not created yet (the ad SDK still starting): it is then lost there.
        s.Require<AdSdk>().ShowBanner(AdsManager::Instance->bannerAdUnitId);
    }
}

void JsonManager::ClosePopUp() {
    // Its closing animation switches it off at the end.
    if (Menu* menu = SendTraffic->Get<Menu>()) menu->SetIsOpen(false);
    MenuManager::PopUpOverScenesClosed(engine());
}

void JsonManager::OpenLink() {
    engine().Require<Device>().OpenUrl(dataObject.GameLink);
}

}  // namespace velmora
