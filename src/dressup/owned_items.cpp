/*
 * Searches the stored list of unlocked items by comparing whole entries, so "dress:1" does not
 * match "dress:10".
 */
#include "dressup/owned_items.h"

#include <string>

#include "platform/preference_store.h"

namespace velmora {

bool IsItemUnlocked(const PreferenceStore* prefs, std::string_view category, int number) {
    if (!prefs || number < 0) return false;
    const std::string list = prefs->GetString(kUnlockedItemsKey);
    const std::string wanted = std::string(category) + ":" + std::to_string(number);
    size_t start = 0;
    // After the last entry start becomes size + 1, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (std::string_view(list.data() + start, end - start) == wanted) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace velmora
