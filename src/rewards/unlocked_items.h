#pragma once
// UnlockedItems: the stored list of unlocked items ("UnlockedItems", read as OwnedItems reads it) and the
// unlock that adds to it: bought with coins, given by a rewarded video or by the sixth day's surprise.
#include <cstdint>

#include "dressup/owned_items.h"

namespace velmora {
class Engine;

class UnlockedItems : public OwnedItems {
  public:
    // Adds the item and stores and saves the list (dropped entries leave it then). False when it was
    // unlocked already (nothing is written); an item the game does not have is refused with
    // std::invalid_argument.
    static bool Unlock(Engine& engine, const ItemId& item);
    // The same for a colour of an item, in "UnlockedColours".
    static bool UnlockColour(Engine& engine, const ColourId& colour);

    // Counts the unlocks of this run, so the padlocks on screen know to look again.
    static inline uint64_t changes = 0;
};

}  // namespace velmora
