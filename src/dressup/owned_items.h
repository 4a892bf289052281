#pragma once
// Which wardrobe items the player owns. The items the game started with are free; items added after them
// can be locked, and those the player has unlocked are listed in the stored text "UnlockedItems" as
// "category:number" entries separated by commas ("dress:10,bag:16"). Categories are the wardrobe's own
// names: hair, dress, shirt, pants, headWear, bag, shoes. Without the key only the free items are owned.
#include <string_view>

namespace velmora {
class PreferenceStore;

constexpr const char* kUnlockedItemsKey = "UnlockedItems";

// True for a free item (number below freeCount) and for an unlocked one; false for negative numbers.
bool OwnsItem(const PreferenceStore* prefs, std::string_view category, int number, int freeCount);

}  // namespace velmora
