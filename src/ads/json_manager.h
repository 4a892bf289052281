#pragma once
// JsonManager: fetches the remote promotion document once per run and acts on it. With `SendTraffic`
// true the cross-promotion pop-up comes on with the promoted game's picture; with it false (or missing)
// the banner is shown. Either way the push-notification SDK starts with the document's app id. Without a
// document (no connection, an HTTP error, a body that is not the document) nothing is shown, the push
// SDK is not started and nothing is tried again in this run.
//
// The object survives scene loads and a later copy removes itself. Its pop-up lives under it, so it shows
// over whatever scene is on when the document arrives and stays until the player closes it.
#include <string>

#include "ads/json_data.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sequences/sequence.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class RawImage;
class Button;

class JsonManager : public Component {
    VELMORA_COMPONENT(JsonManager)
  public:
    static void Bind(ClassBinder<JsonManager>& b);

    void OnCreated() override;
    // Opens the promoted game's address (the pop-up's button).
    void OpenLink();
    // Closes the pop-up (its close button); the back key then no longer counts it as open.
    void ClosePopUp();

    static inline Handle<JsonManager> Instance;
    Handle<GameObject> SendTraffic;
    Handle<RawImage> SendTrafficImage;
    std::string jsonUrl;
    JsonData dataObject;
    Handle<Button> OpenLinkBtn;

  private:
    Sequence FetchSequence();
    static inline Handle<JsonManager> playerInstance;
};

}  // namespace velmora
