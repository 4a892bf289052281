#include "dressup/owned_items.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/quote.h"

namespace velmora {

static_assert(*std::max_element(std::begin(OwnedItems::kItemCounts), std::end(OwnedItems::kItemCounts)) <=
                  OwnedItems::kMostItems,
              "a category holds more items than a list keeps bits for");

namespace {
int CategoryIndex(std::string_view category) {
    for (size_t i = 0; i < OwnedItems::kCategoryCount; ++i)
        if (category == OwnedItems::kCategories[i]) return static_cast<int>(i);
    return -1;
}

// The last list parsed: the store it came from and the text it was, or the note that the value was no text.
struct Reading {
    const PreferenceStore* store = nullptr;
    bool notText = false;
    std::string text;
    OwnedItems::List list;
};
Reading& LastReading() {
    static Reading reading;
    return reading;
}
}  // namespace

std::string ItemId::ToString() const {
    return category + ":" + std::to_string(number);
}

std::optional<ItemId> OwnedItems::ParseEntry(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const int category = CategoryIndex(text.substr(0, colon));
    if (category < 0) return std::nullopt;
    const std::string_view digits = text.substr(colon + 1);
    if (digits.empty()) return std::nullopt;
    const int count = kItemCounts[category];
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Past the list's end it can only grow, and checking here keeps it far from overflowing.
        number = number * 10 + (c - '0');
        if (number >= count) return std::nullopt;
    }
    return ItemId{kCategories[category], number};
}

bool OwnedItems::List::Has(const ItemId& item) const {
    const int category = CategoryIndex(item.category);
    return category >= 0 && item.number >= 0 && item.number < kItemCounts[category] &&
           has[static_cast<size_t>(category)][static_cast<size_t>(item.number)];
}

OwnedItems::List OwnedItems::ParseList(std::string_view text, std::vector<std::string>* dropped) {
    List list;
    if (text.empty()) return list;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (std::optional<ItemId> item = ParseEntry(piece)) {
            // The bits answer "seen already?" at once, so a long list costs one pass.
            auto& seen = list.has[static_cast<size_t>(CategoryIndex(item->category))];
            if (!seen[static_cast<size_t>(item->number)]) {
                seen.set(static_cast<size_t>(item->number));
                list.items.push_back(std::move(*item));
            }
        } else if (dropped) {
            dropped->emplace_back(piece);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return list;
}

std::string OwnedItems::Format(const std::vector<ItemId>& items) {
    std::string out;
    for (const ItemId& item : items) {
        if (!out.empty()) out += ',';
        out += item.ToString();
    }
    return out;
}

const OwnedItems::List& OwnedItems::Read(Engine& engine) {
    Reading& last = LastReading();
    const PreferenceStore* prefs = engine.services().prefs;
    if (!prefs) {
        static const List kNone;
        return kNone;
    }
    // A value of another type reads as the default: a second, different default tells it from a stored
    // text (the list is read whole only once, it may be long).
    std::string text = prefs->GetString(kKey, "\x01");
    bool notText = false;
    if (text == "\x01") {
        notText = prefs->HasKey(kKey) && prefs->GetString(kKey, "\x02") == "\x02";
        if (notText || !prefs->HasKey(kKey)) text.clear();
    }
    if (last.store == prefs && last.notText == notText && last.text == text) return last.list;

    last = Reading{prefs, notText, std::move(text), {}};
    if (notText)
        engine.LogLine(std::string("The stored \"") + kKey +
                       "\" is not a text; no item reads as unlocked, and the next unlock replaces it");
    std::vector<std::string> dropped;
    last.list = ParseList(last.text, &dropped);
    // A list of thousands of bad entries is named in a few lines, not thousands.
    for (size_t i = 0; i < dropped.size() && i < kLoggedDrops; ++i)
        engine.LogLine(std::string("Dropped the entry ") + Quote(dropped[i]) + " of \"" + kKey +
                       "\": not an item of this game");
    if (dropped.size() > kLoggedDrops)
        engine.LogLine("Dropped " + std::to_string(dropped.size() - kLoggedDrops) + " more entries of \"" +
                       kKey + "\"");
    return last.list;
}

bool OwnedItems::IsUnlocked(Engine& engine, const ItemId& item) {
    return Read(engine).Has(item);
}

void OwnedItems::ForgetReading() {
    LastReading() = Reading{};
}

}  // namespace velmora
