/*
 * Looks up the store address for one offer wall tile when the tile is created, sets the tile's
 * button and opacity to match, and opens that address on a press.
 */
#include "shell/offer_wall_tile.h"

#include "platform/content/settings.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/device.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace velmora {

void OfferWallTile::Bind(ClassBinder<OfferWallTile>& b) {
    b.Field("index", &OfferWallTile::index);
    b.Op("OpenStorePage", &OfferWallTile::OpenStorePage);
}

void OfferWallTile::OnCreated() {
    const Settings* settings = engine().services().settings;
    // The index is checked against both ends of the list, so with three addresses only 0 to 2
    // match; otherwise url_ keeps its value, normally empty, and the tile is disabled below.
    if (settings && index >= 0 && static_cast<size_t>(index) < settings->offerWallUrls.size())
        url_ = settings->offerWallUrls[static_cast<size_t>(index)];
    const bool usable = !url_.empty();
    if (Button* button = gameObject().Get<Button>()) button->SetInteractable(usable);
    if (CanvasGroup* look = gameObject().Get<CanvasGroup>()) look->alpha = usable ? 1.f : kDisabledAlpha;
}

void OfferWallTile::OpenStorePage() {
    if (url_.empty()) return;
    // The settings checked the address; the device checks it again before it opens anything.
    if (Device* device = engine().services().device) device->OpenUrl(url_);
}

}  // namespace velmora
