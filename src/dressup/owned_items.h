#pragma once
// Which wardrobe items the player owns: every item that is not locked, and the locked ones she has unlocked,
// which the stored text "UnlockedItems" lists as "category:number" entries separated by commas
// ("dress:10,socks:16"), the categories named hair, dress, shirt, pants, pompom, socks and shoes. An entry
// counts only exactly so written (no spaces), as the purse's unlocks write and read it.
#include <string_view>

namespace velmora {
class PreferenceStore;

constexpr const char* kUnlockedItemsKey = "UnlockedItems";

// The item is listed in "UnlockedItems".
bool IsItemUnlocked(const PreferenceStore* prefs, std::string_view category, int number);

}  // namespace velmora
