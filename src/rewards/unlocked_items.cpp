/*
 * Keeps the unlocked items as one text in the preference store and parses it afresh on each query,
 * with no list held in memory between calls. Parse splits the text at commas and hands each piece
 * to ParseEntry; Format writes the same form back. Unlock runs the whole path: Read, append,
 * Format, save, and then a step of changes.
 */
#include "rewards/unlocked_items.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/quote.h"

namespace velmora {

std::string ItemId::ToString() const {
    return category + ":" + std::to_string(number);
}

std::optional<ItemId> UnlockedItems::ParseEntry(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view category = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    if (std::find(std::begin(kCategories), std::end(kCategories), category) == std::end(kCategories))
        return std::nullopt;
    // Plain digits only, few enough that the number cannot overflow before the bound is checked.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "14" this gives 1, then 1 * 10 + 4 = 14. Leading zeros pass, so "014" also reads as
        // 14 and counts as a repeat of "14".
        number = number * 10 + (c - '0');
    }
    if (number > kMaxNumber) return std::nullopt;
    return ItemId{std::string(category), number};
}

std::vector<ItemId> UnlockedItems::Parse(std::string_view text, std::vector<std::string>* dropped) {
    std::vector<ItemId> items;
    if (text.empty()) return items;
    size_t start = 0;
    // Runs once more after the last comma, so "dress:14," ends with an empty piece, which
    // ParseEntry refuses and which lands in dropped.
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (std::optional<ItemId> item = ParseEntry(piece)) {
            // A repeat is skipped without going to dropped, so Read does not log it.
            if (std::find(items.begin(), items.end(), *item) == items.end())
                items.push_back(std::move(*item));
        } else if (dropped) {
            dropped->emplace_back(piece);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

std::string UnlockedItems::Format(const std::vector<ItemId>& items) {
    std::string out;
    for (const ItemId& item : items) {
        if (!out.empty()) out += ',';
        out += item.ToString();
    }
    return out;
}

std::vector<ItemId> UnlockedItems::Read(Engine& engine) {
    const PreferenceStore& prefs = *engine.services().prefs;
    std::vector<std::string> dropped;
    std::vector<ItemId> items = Parse(prefs.GetString(kKey), &dropped);
    for (const std::string& entry : dropped)
        engine.LogLine(std::string("Dropped the entry ") + Quote(entry) + " of \"" + kKey +
                       "\": not a category:number of this game");
    return items;
}

bool UnlockedItems::IsUnlocked(Engine& engine, const ItemId& item) {
    // Passes no dropped list, so a query leaves out bad entries without logging them, unlike Read.
    const std::vector<ItemId> items = Parse(engine.services().prefs->GetString(kKey));
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool UnlockedItems::Unlock(Engine& engine, const ItemId& item) {
    std::vector<ItemId> items = Read(engine);
    if (std::find(items.begin(), items.end(), item) != items.end()) return false;
    items.push_back(item);
    PreferenceStore& prefs = *engine.services().prefs;
    prefs.SetString(kKey, Format(items));
    prefs.Save();
    // Raised after the list is stored, so whoever sees the new count already finds the item there.
    ++changes;
    return true;
}

}  // namespace velmora
