#pragma once
// ItemLock: a wardrobe item that has to be unlocked before the girl can wear it. It sits on the item's
// button, whose click comes here: while the item is locked the button shows a padlock with the price and a
// tap opens the unlock pop-up; once it is unlocked a tap dresses the item through `dress`, the same change
// operations and relays that every other item button calls. An unlock is bought with coins from the purse
// or given by a rewarded video, and stored in "UnlockedItems".
#include <cstdint>
#include <string>
#include <vector>

#include "dressup/look.h"
#include "platform/content/assets.h"
#include "platform/object/bound_call.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/ui/accessible_name.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class UnlockPopUp;
struct ItemId;
struct ColourId;

class ItemLock : public Component, public AccessibleNamer {
    VELMORA_COMPONENT(ItemLock)
  public:
    static void Bind(ClassBinder<ItemLock>& b);

    static constexpr int kMinPrice = 150, kMaxPrice = 600;

    void OnCreated() override;
    // An unlock made elsewhere while the wardrobe is open (a shop's video) takes the padlock off.
    void OnFrame() override;

    // The button's click: dresses the item when it is unlocked; when not, puts it on for a try-on and opens
    // the unlock pop-up over the wardrobe. Closing the pop-up without an unlock takes the item off again.
    void Tap();
    // For the lock of the wardrobe's colours (`colours` set): opens the pop-up for the colour the swatch row
    // was asked for (ItemColours::Asked), at its price.
    void AskColour();
    // Takes the price from the purse, stores the unlock, closes the pop-up and dresses the item; with too
    // few coins it changes nothing and the pop-up says how many are missing.
    void Buy();
    // Shows a rewarded video; the item is unlocked (and dressed) only when the video grants its reward.
    void WatchVideo();

    // The wardrobe category (as "UnlockedItems" names it) and the item's number in its list.
    std::string category;
    int number = 0;
    int price = 0;
    bool unlocked = false;
    // The lock of the swatch row: it unlocks colours, "category:number:colour" in "UnlockedColours", and
    // stands for whichever colour was asked for last; `colour` is that colour.
    bool colours = false;
    int colour = 0;
    // The price of each colour (0 for the two that come with every item), per category in ItemColours'
    // order, kMostColours entries each.
    std::vector<int> colourPrices;
    // The item as the pop-up shows it, large, and by its name.
    const SpriteAsset* icon = nullptr;
    std::string name;
    Handle<UnlockPopUp> popUp;
    // The padlock with the price, shown while the item is locked.
    Handle<GameObject> padlock;
    // What a tap on the unlocked item does: the item's change operations and relays.
    std::vector<BoundCall> dress;

    ItemId Id() const;
    // For a screen reader: "polka-dot dress, locked, 350 coins" (the item's AccessibleLabel, else its
    // category), the name alone once unlocked.
    std::string AccessibleName() const override;
    ColourId ColourOf() const;
    // After the unlock is stored: the padlock goes, the pop-up closes and the girl wears the item.
    void Unlocked();

  private:
    void Dress();
    void ShowPadlock();
    // The try-on ends once the pop-up is no longer open (its close button, the back key).
    void EndTryOnWhenClosed();
    bool tryingOn_ = false;
    Look before_;
    uint64_t seenUnlocks_ = 0;
};

}  // namespace velmora
