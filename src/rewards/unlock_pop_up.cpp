/*
 * Fills the pop-up from one locked item and passes the player's choice back to that item. Open
 * stores the item's handle, which Buy and WatchVideo then use until Close empties it. Opening and
 * closing both go through the menu manager, which is also told the matching pop-up state.
 */
#include "rewards/unlock_pop_up.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/text/translations.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/item_lock.h"
#include "shell/menu_manager.h"

namespace velmora {

void UnlockPopUp::Bind(ClassBinder<UnlockPopUp>& b) {
    b.Field("itemImage", &UnlockPopUp::itemImage)
        .Field("nameText", &UnlockPopUp::nameText)
        .Field("priceText", &UnlockPopUp::priceText)
        .Field("messageText", &UnlockPopUp::messageText)
        .Field("current", &UnlockPopUp::current, Settable::No);
    b.Op("Buy", &UnlockPopUp::Buy)
        .Op("WatchVideo", &UnlockPopUp::WatchVideo)
        .Op("Close", &UnlockPopUp::Close);
}

namespace {
// The scene must hold an object named "Canvas" with a MenuManager on it before Open or Close runs.
MenuManager& MenuOf(Engine& engine) {
    return *engine.Find("Canvas")->GetHandle<MenuManager>();
}
}  // namespace

std::string UnlockPopUp::MissingText(int coins) {
    return PlayerPlural(PlayerText("{n} more coin needed"), PlayerText("{n} more coins needed"), coins);
}

void UnlockPopUp::Open(ItemLock& item) {
    current = HandleOf(&item);
    if (itemImage) itemImage->SetSprite(item.icon);
    if (nameText) nameText->SetText(item.name);
    if (priceText) priceText->SetText(std::to_string(item.price));
    // Clears the missing-coins message that ShowMissing may have left for an earlier item.
    if (messageText) messageText->SetText("");
    MenuManager& menu = MenuOf(engine());
    menu.ShowPopUpMenu(&gameObject());
    menu.ChangePopUpType(kOpenState);
}

// Valid only between Open and Close, while current refers to an item.
void UnlockPopUp::Buy() {
    current->Buy();
}

void UnlockPopUp::WatchVideo() {
    current->WatchVideo();
}

void UnlockPopUp::Close() {
    current = {};
    MenuManager& menu = MenuOf(engine());
    menu.ClosePopUpMenu(&gameObject());
    menu.ChangePopUpType(kClosedState);
}

void UnlockPopUp::ShowMissing(int coins) {
    if (messageText) messageText->SetText(MissingText(coins));
}

}  // namespace velmora
