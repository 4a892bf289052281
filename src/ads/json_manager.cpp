#include "ads/json_manager.h"

#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "platform/ad_sdk.h"
#include "platform/class_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/push_sdk.h"
#include "platform/settings.h"
#include "platform/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/web_client.h"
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
    std::shared_ptr<WebRequest> document = s.web->Get(jsonUrl);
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
    std::shared_ptr<WebRequest> picture = s.web->GetTexture(dataObject.GameImage);
    co_await WaitUntil{&picture->done};
    s.push->Initialize(dataObject.OneSignalSDK);
    if (dataObject.SendTraffic) {
        SendTrafficImage->texture = picture->texture;
        SendTraffic->SetActive(true);
        // Over whatever scene is on: the back key closes it first.
        MenuManager::PopUpOverScenesShown(engine(), *SendTraffic);
    } else {
        // Sent even when the banner is not created yet (the ad SDK still starting): it is then lost there.
        s.ads->ShowBanner(AdsManager::Instance->bannerAdUnitId);
    }
}

void JsonManager::ClosePopUp() {
    // Its closing animation switches it off at the end.
    if (Menu* menu = SendTraffic->Get<Menu>()) menu->SetIsOpen(false);
    MenuManager::PopUpOverScenesClosed(engine());
}

void JsonManager::OpenLink() {
    engine().services().device->OpenUrl(dataObject.GameLink);
}

}  // namespace velmora
