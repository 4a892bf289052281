#include "rewards/item_lock.h"

#include <memory>
#include <stdexcept>

#include "ads/ads_manager.h"
#include "dressup/item_colours.h"
#include "dressup/look_tools.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/sequences/sequence.h"
#include "platform/text/translations.h"
#include "rewards/one_save.h"
#include "rewards/purse.h"
#include "rewards/unlock_pop_up.h"
#include "rewards/unlocked_items.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"

namespace velmora {

void ItemLock::Bind(ClassBinder<ItemLock>& b) {
    b.Field("category", &ItemLock::category)
        .Field("number", &ItemLock::number)
        .Field("price", &ItemLock::price)
        .Field("unlocked", &ItemLock::unlocked, Settable::No)
        .Field("icon", &ItemLock::icon)
        .Field("name", &ItemLock::name)
        .Field("popUp", &ItemLock::popUp)
        .Field("padlock", &ItemLock::padlock)
        .Field("dress", &ItemLock::dress)
        .Field("colours", &ItemLock::colours)
        .Field("colour", &ItemLock::colour, Settable::No)
        .Field("colourPrices", &ItemLock::colourPrices);
    b.Op("Tap", &ItemLock::Tap)
        .Op("AskColour", &ItemLock::AskColour)
        .Op("Buy", &ItemLock::Buy)
        .Op("WatchVideo", &ItemLock::WatchVideo);
    // The padlocks share one parse of the stored list; a new game reads (and logs) it afresh.
    b.Reset(&UnlockedItems::ForgetReading);
}

ItemId ItemLock::Id() const {
    return ItemId{category, number};
}

void ItemLock::OnCreated() {
    if (colours) {
        if (colourPrices.size() != 7u * OwnedItems::kMostColours)
            throw std::invalid_argument("the colours' lock needs " +
                                        std::to_string(7 * OwnedItems::kMostColours) + " prices, it has " +
                                        std::to_string(colourPrices.size()));
        return;
    }
    if (!UnlockedItems::ParseEntry(Id().ToString()))
        throw std::invalid_argument("the item lock names \"" + Id().ToString() +
                                    "\", not an item of the wardrobe");
    if (price < kMinPrice || price > kMaxPrice)
        throw std::invalid_argument("the price of \"" + Id().ToString() + "\" is " + std::to_string(price) +
                                    " coins, not " + std::to_string(kMinPrice) + " to " +
                                    std::to_string(kMaxPrice));
    seenUnlocks_ = UnlockedItems::changes;
    unlocked = UnlockedItems::IsUnlocked(engine(), Id());
    ShowPadlock();
}

void ItemLock::OnFrame() {
    if (colours) return;
    EndTryOnWhenClosed();
    if (seenUnlocks_ == UnlockedItems::changes) return;
    seenUnlocks_ = UnlockedItems::changes;
    if (unlocked) return;
    unlocked = UnlockedItems::IsUnlocked(engine(), Id());
    ShowPadlock();
}

namespace {
LookTools* ToolsOf(Engine& engine) {
    GameObject* tools = engine.Find("Canvas/LookTools");
    return tools ? tools->Get<LookTools>() : nullptr;
}
}  // namespace

void ItemLock::Tap() {
    if (unlocked) {
        Dress();
        return;
    }
    popUp->Open(*this);
    // Only the wardrobe's tools can take the item off again, so only there is it tried on.
    LookTools* tools = ToolsOf(engine());
    if (!tools || tryingOn_) return;
    before_ = Look::Recorded();
    tools->BeginTryOn();
    tryingOn_ = true;
    Dress();
}

void ItemLock::EndTryOnWhenClosed() {
    if (!tryingOn_) return;
    const Menu* menu = popUp ? popUp->gameObject().Get<Menu>() : nullptr;
    const bool open = popUp && popUp->current.get() == this && menu && menu->IsOpen();
    if (open && !unlocked) return;
    tryingOn_ = false;
    if (LookTools* tools = ToolsOf(engine())) tools->EndTryOn(unlocked, before_);
}

void ItemLock::AskColour() {
    const ColourId& asked = ItemColours::Asked();
    int index = -1;
    for (int c = 0; c < 7; ++c)
        if (asked.category == OwnedItems::kCategories[c]) index = c;
    if (index < 0 || !OwnedItems::ParseColourEntry(asked.ToString())) return;
    category = asked.category;
    number = asked.number;
    colour = asked.colour;
    price = colourPrices[static_cast<size_t>(index * OwnedItems::kMostColours + colour)];
    unlocked = OwnedItems::HasColour(engine(), asked);
    icon = ItemColours::AskedIcon();
    name = ItemColours::AskedName();
    if (unlocked) {
        Unlocked();
        return;
    }
    popUp->Open(*this);
}

ColourId ItemLock::ColourOf() const {
    return ColourId{category, number, colour};
}

void ItemLock::Buy() {
    if (unlocked) {
        Unlocked();
        return;
    }
    const int balance = Purse::Balance(engine());
    bool spent = false;
    // The coins and the unlock in one write: a kill between two saves took the coins and left it locked.
    const bool saved = SaveAsOne(engine(), [&] {
        spent = Purse::Spend(engine(), price);
        if (spent && colours)
            UnlockedItems::UnlockColour(engine(), ColourOf());
        else if (spent)
            UnlockedItems::Unlock(engine(), Id());
    });
    if (!saved) {
        // The purse and the padlock stay as they were; the message comes up in the pop-up's place.
        popUp->Close();
        return;
    }
    if (!spent) {
        popUp->ShowMissing(price - balance);
        return;
    }
    Unlocked();
}

namespace {
// Runs on the ads manager, which outlives the scene: an ad that ends after the player left still unlocks.
Sequence UnlockWhenGranted(Engine& engine, std::shared_ptr<const AdsManager::RewardedResult> ad, ItemId id,
                           Handle<ItemLock> lock) {
    co_await WaitUntil{&ad->ended};
    if (!ad->granted) co_return;
    if (!SaveAsOne(engine, [&] { UnlockedItems::Unlock(engine, id); })) co_return;
    if (ItemLock* item = lock.get(); item && !item->unlocked) item->Unlocked();
}

Sequence UnlockColourWhenGranted(Engine& engine, std::shared_ptr<const AdsManager::RewardedResult> ad,
                                 ColourId id, Handle<ItemLock> lock) {
    co_await WaitUntil{&ad->ended};
    if (!ad->granted) co_return;
    if (!SaveAsOne(engine, [&] { UnlockedItems::UnlockColour(engine, id); })) co_return;
    // The colour goes on only while the lock still stands for it.
    if (ItemLock* item = lock.get(); item && item->ColourOf() == id) item->Unlocked();
}
}  // namespace

void ItemLock::WatchVideo() {
    AdsManager& ads = *AdsManager::Instance;
    MenuManager& menu = *engine().Find("Canvas")->GetHandle<MenuManager>();
    // Asked before the relay shows the ad, so that an ad shown at once is still seen.
    auto ad = ads.WatchNextRewarded();
    menu.UnlockItemClicked(colours ? ColourOf().ToString() : Id().ToString());
    menu.WatchVideoUnlockItem(number);
    if (colours)
        ads.StartSequence(UnlockColourWhenGranted(engine(), std::move(ad), ColourOf(), HandleOf(this)));
    else
        ads.StartSequence(UnlockWhenGranted(engine(), std::move(ad), Id(), HandleOf(this)));
}

void ItemLock::Unlocked() {
    unlocked = true;
    ShowPadlock();
    if (popUp && popUp->current.get() == this) popUp->Close();
    if (tryingOn_) {
        // Bought while trying it on: she keeps it on, as one change for undo.
        tryingOn_ = false;
        if (LookTools* tools = ToolsOf(engine())) tools->EndTryOn(true, before_);
    }
    if (colours) {
        // The worn item takes the colour, if it is still the one the colour was bought for.
        for (int c = 0; c < 7; ++c)
            if (category == OwnedItems::kCategories[c] && ItemColours::ItemNumber(c) == number)
                ItemColours::Set(c, colour);
        return;
    }
    Dress();
}

void ItemLock::Dress() {
    RunningBinding running(*this, "dress");
    if (!running.entered()) {
        engine().LogLine(RunningBinding::Refusal("ItemLock.dress", gameObject()));
        return;
    }
    const std::vector<BoundCall> calls = dress;  // a call may change this item part way through
    Handle<GameObject> self = gameObject().handle();
    Engine& e = engine();
    // The loop reads only locals and resolves the handle anew for each call, since a call may
    // remove this object part way through.
    for (const BoundCall& c : calls) c.Invoke(e, self.get());
}

void ItemLock::ShowPadlock() {
    if (padlock) padlock->SetActive(!unlocked);
}

std::string ItemLock::AccessibleName() const {
    std::string noun = PlayerText("Item");
    if (category == "hair") noun = PlayerText("Hairstyle");
    if (category == "dress") noun = PlayerText("Dress");
    if (category == "shirt") noun = PlayerText("Top");
    if (category == "pants") noun = PlayerText("Trousers");
    if (category == "pompom") noun = PlayerText("Pompoms");
    if (category == "socks") noun = PlayerText("Socks");
    if (category == "shoes") noun = PlayerText("Shoes");
    // The item's own name, where the wardrobe gives one ("polka-dot dress").
    if (const AccessibleLabel* label = gameObject().Get<AccessibleLabel>(); label && !label->label.empty())
        noun = label->label;
    if (unlocked) return noun;
    return PlayerFormat(
        PlayerPlural(PlayerText("{s}, locked, {n} coin"), PlayerText("{s}, locked, {n} coins"), price), noun);
}

}  // namespace velmora
