/*
 * Keeps a button's pressable state and look in step with the document held by JsonManager. Refresh
 * does the work: it runs on the first frame, then on later frames while the button is unusable or
 * its picture has no texture yet, and rests after that.
 */
#include "ads/promoted_game_button.h"

#include "ads/json_manager.h"
#include "platform/object/class_registry.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/web/web_address.h"

namespace velmora {

void PromotedGameButton::Bind(ClassBinder<PromotedGameButton>& b) {
    b.Field("picture", &PromotedGameButton::picture);
    b.Op("OpenPromotedGame", &PromotedGameButton::OpenPromotedGame);
}

namespace {
// An empty result from CheckBrowserAddress means the address passed. True also implies a live
// manager, so callers may then use JsonManager::Instance.
bool DocumentHasAGame() {
    JsonManager* manager = JsonManager::Instance.get();
    return manager && CheckBrowserAddress(manager->dataObject.GameLink).empty();
}
}  // namespace

void PromotedGameButton::OnFirstFrame() {
    Refresh();
}

void PromotedGameButton::OnFrame() {
    // The picture comes after the document.
    if (!usable_ || (picture && !picture->texture)) Refresh();
}

void PromotedGameButton::Refresh() {
    const bool usable = DocumentHasAGame();
    // The first call writes the state even when it equals the initial false, so a button that
    // content left pressable is still faded.
    if (!refreshed_ || usable != usable_) {
        refreshed_ = true;
        usable_ = usable;
        if (Button* button = gameObject().Get<Button>()) button->SetInteractable(usable);
        if (CanvasGroup* look = gameObject().Get<CanvasGroup>()) look->alpha = usable ? 1.f : kDisabledAlpha;
    }
    if (!usable || !picture) return;
    // The document's picture, as the remote pop-up shows it.
    if (RawImage* shown = JsonManager::Instance->SendTrafficImage.get(); shown && shown->texture)
        picture->texture = shown->texture;
}

void PromotedGameButton::OpenPromotedGame() {
    if (!DocumentHasAGame()) return;
    JsonManager::Instance->OpenLink();
}

}  // namespace velmora
