#include "dressup/owned_items.h"

#include <algorithm>

#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/text/quote.h"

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
template <class L>
struct Reading {
    const PreferenceStore* store = nullptr;
    bool notText = false;
    std::string text;
    L list;
};
Reading<OwnedItems::List>& LastReading() {
    static Reading<OwnedItems::List> reading;
    return reading;
}
Reading<OwnedItems::ColourList>& LastColourReading() {
    static Reading<OwnedItems::ColourList> reading;
    return reading;
}

// The stored list under `key`, parsed with `parse` once for each text the store holds; the entries dropped
// are logged, a few by name.
template <class L, class Parse>
const L& ReadStored(Engine& engine, const char* key, Reading<L>& last, Parse parse) {
    const PreferenceStore* prefs = engine.services().prefs;
    if (!prefs) {
        static const L kNone;
        return kNone;
    }
    // A value of another type reads as the default: a second, different default tells it from a stored
    // text (the list is read whole only once, it may be long).
    std::string text = prefs->GetString(key, "\x01");
    bool notText = false;
    if (text == "\x01") {
        notText = prefs->HasKey(key) && prefs->GetString(key, "\x02") == "\x02";
        if (notText || !prefs->HasKey(key)) text.clear();
    }
    if (last.store == prefs && last.notText == notText && last.text == text) return last.list;

    last = Reading<L>{prefs, notText, std::move(text), {}};
    if (notText)
        engine.LogLine(std::string("The stored \"") + key + "\" is not a text; no " +
                       (std::string_view(key) == OwnedItems::kKey ? "item" : "colour") +
                       " reads as unlocked, and the next unlock replaces it");
    std::vector<std::string> dropped;
    last.list = parse(last.text, &dropped);
    // A list of thousands of bad entries is named in a few lines, not thousands.
    for (size_t i = 0; i < dropped.size() && i < OwnedItems::kLoggedDrops; ++i)
        engine.LogLine(std::string("Dropped the entry ") + Quote(dropped[i]) + " of \"" + key + "\": not " +
                       (std::string_view(key) == OwnedItems::kKey ? "an item" : "a colour") +
                       " of this game");
    if (dropped.size() > OwnedItems::kLoggedDrops)
        engine.LogLine("Dropped " + std::to_string(dropped.size() - OwnedItems::kLoggedDrops) +
                       " more entries of \"" + key + "\"");
    return last.list;
}
}  // namespace

std::string ItemId::ToString() const {
    return category + ":" + std::to_string(number);
}

std::string ColourId::ToString() const {
    return category + ":" + std::to_string(number) + ":" + std::to_string(colour);
}

namespace {
// Decimal digits (leading zeros allowed) making a number below `count`; -1 when they do not.
int ParseNumber(std::string_view digits, int count) {
    if (digits.empty()) return -1;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        // Past the list's end it can only grow, and checking here keeps it far from overflowing.
        number = number * 10 + (c - '0');
        if (number >= count) return -1;
    }
    return number;
}

// Calls `each` with every comma-separated piece of the list, in order: the one walk over a stored list.
template <class Each>
void ForEachEntry(std::string_view text, Each&& each) {
    if (text.empty()) return;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        each(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}
}  // namespace

std::optional<ItemId> OwnedItems::ParseEntry(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const int category = CategoryIndex(text.substr(0, colon));
    if (category < 0) return std::nullopt;
    const int number = ParseNumber(text.substr(colon + 1), kItemCounts[category]);
    if (number < 0) return std::nullopt;
    return ItemId{kCategories[category], number};
}

std::optional<ColourId> OwnedItems::ParseColourEntry(std::string_view text) {
    const size_t last = text.rfind(':');
    if (last == std::string_view::npos) return std::nullopt;
    const std::optional<ItemId> item = ParseEntry(text.substr(0, last));
    if (!item) return std::nullopt;
    const int colour = ParseNumber(text.substr(last + 1), kColourCounts[CategoryIndex(item->category)]);
    if (colour < 0) return std::nullopt;
    return ColourId{item->category, item->number, colour};
}

bool OwnedItems::List::Has(const ItemId& item) const {
    const int category = CategoryIndex(item.category);
    return category >= 0 && item.number >= 0 && item.number < kItemCounts[category] &&
           has[static_cast<size_t>(category)][static_cast<size_t>(item.number)];
}

OwnedItems::List OwnedItems::ParseList(std::string_view text, std::vector<std::string>* dropped) {
    List list;
    ForEachEntry(text, [&](std::string_view piece) {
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
    });
    return list;
}

bool OwnedItems::ColourList::Has(const ColourId& c) const {
    const int category = CategoryIndex(c.category);
    return category >= 0 && c.number >= 0 && c.number < kItemCounts[category] && c.colour >= 0 &&
           c.colour < kColourCounts[category] &&
           has[static_cast<size_t>(category)][static_cast<size_t>(c.number)][static_cast<size_t>(c.colour)];
}

OwnedItems::ColourList OwnedItems::ParseColourList(std::string_view text, std::vector<std::string>* dropped) {
    ColourList list;
    ForEachEntry(text, [&](std::string_view piece) {
        if (std::optional<ColourId> c = ParseColourEntry(piece)) {
            auto& seen =
                list.has[static_cast<size_t>(CategoryIndex(c->category))][static_cast<size_t>(c->number)];
            if (!seen[static_cast<size_t>(c->colour)]) {
                seen.set(static_cast<size_t>(c->colour));
                list.colours.push_back(std::move(*c));
            }
        } else if (dropped) {
            dropped->emplace_back(piece);
        }
    });
    return list;
}

std::string OwnedItems::FormatColours(const std::vector<ColourId>& colours) {
    std::string out;
    for (const ColourId& c : colours) {
        if (!out.empty()) out += ',';
        out += c.ToString();
    }
    return out;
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
    return ReadStored(engine, kKey, LastReading(),
                      [](std::string_view t, std::vector<std::string>* d) { return ParseList(t, d); });
}

const OwnedItems::ColourList& OwnedItems::ReadColours(Engine& engine) {
    return ReadStored(engine, kColourKey, LastColourReading(),
                      [](std::string_view t, std::vector<std::string>* d) { return ParseColourList(t, d); });
}

bool OwnedItems::HasColour(Engine& engine, const ColourId& colour) {
    const int category = CategoryIndex(colour.category);
    if (category < 0 || colour.colour < 0 || colour.colour >= kColourCounts[category]) return false;
    return colour.colour < kOwnColours || ReadColours(engine).Has(colour);
}

bool OwnedItems::IsUnlocked(Engine& engine, const ItemId& item) {
    return Read(engine).Has(item);
}

void OwnedItems::ForgetReading() {
    LastReading() = {};
    LastColourReading() = {};
}

}  // namespace velmora
