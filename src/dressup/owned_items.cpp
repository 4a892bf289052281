#include "dressup/owned_items.h"

#include <string>

#include "platform/preference_store.h"

namespace velmora {

bool OwnsItem(const PreferenceStore* prefs, std::string_view category, int number, int freeCount) {
    if (number < 0) return false;
    if (number < freeCount) return true;
    if (!prefs) return false;
    const std::string list = prefs->GetString(kUnlockedItemsKey);
    const std::string wanted = std::string(category) + ":" + std::to_string(number);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string_view entry(list.data() + start, end - start);
        // Spaces around an entry are forgiven; anything else must match exactly.
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
        if (entry == wanted) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace velmora
