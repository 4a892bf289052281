/*
 * Keeps the player's best stars for each theme id in a single text preference, in the form
 * "garden:3,rain:2". Read parses that text and logs the entries it drops, Keep raises or adds one
 * entry and writes the whole text back, and FullStarThemes counts over a fresh Read. ParseEntry
 * checks new entries as well as stored ones, so an id that would not read back is not written.
 */
#include "contest/theme_record.h"

#include <algorithm>

#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/text/quote.h"

namespace velmora {

namespace {
// Leaving out ':' and ',' matters most, because they separate the id from its stars and one entry
// from the next.
bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool ParseEntry(std::string_view entry, ThemeRecord::Best& out) {
    const size_t colon = entry.find(':');
    // Exactly one character must follow the colon: in "rain:3" the colon is at 4 and the size is
    // 6. An empty id is refused as well.
    if (colon == std::string_view::npos || colon == 0 || colon + 2 != entry.size()) return false;
    const std::string_view id = entry.substr(0, colon);
    if (!std::all_of(id.begin(), id.end(), IsIdChar)) return false;
    const char digit = entry[colon + 1];
    if (digit < '0' || digit > '0' + ThemeRecord::kFullStars) return false;
    out = {std::string(id), digit - '0'};
    return true;
}
}  // namespace

std::vector<ThemeRecord::Best> ThemeRecord::Parse(std::string_view text, std::vector<std::string>* dropped) {
    std::vector<Best> out;
    size_t start = 0;
    // Empty text yields no entries instead of one empty dropped entry. The <= lets a trailing
    // comma still produce its empty last entry, which is then dropped.
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = text.substr(start, end - start);
        Best best;
        // The first entry for an id wins, so "rain:3,rain:2" keeps 3 and drops the second. Testing
        // for the colon right after the id keeps "rain" from matching "rainy:2".
        const bool known = std::any_of(out.begin(), out.end(), [&](const Best& b) {
            return entry.size() > b.id.size() && entry.substr(0, b.id.size()) == b.id &&
                   entry[b.id.size()] == ':';
        });
        if (!known && ParseEntry(entry, best))
            out.push_back(best);
        else if (dropped)
            dropped->emplace_back(entry);
        start = end + 1;
    }
    return out;
}

std::string ThemeRecord::Format(const std::vector<Best>& record) {
    std::string out;
    for (const Best& b : record) {
        if (!out.empty()) out += ',';
        out += b.id + ':' + std::to_string(b.stars);
    }
    return out;
}

std::vector<ThemeRecord::Best> ThemeRecord::Read(Engine& engine) {
    std::vector<std::string> dropped;
    std::vector<Best> record = Parse(engine.Require<PreferenceStore>().GetString(kKey), &dropped);
    for (const std::string& entry : dropped)
        engine.LogLine(std::string("The stored \"") + kKey +
                       "\" has an entry that does not read, left out: " + Quote(entry));
    return record;
}

bool ThemeRecord::Keep(Engine& engine, const std::string& id, int stars) {
    // Clamping first means the number has a form ParseEntry accepts, so a refusal below can only
    // come from the id.
    stars = std::clamp(stars, 0, kFullStars);
    std::vector<Best> record = Read(engine);
    auto it = std::find_if(record.begin(), record.end(), [&](const Best& b) { return b.id == id; });
    if (it == record.end()) {
        Best fresh;
        if (!ParseEntry(id + ":" + std::to_string(stars), fresh)) return false;  // an id that cannot be kept
        record.push_back(fresh);
    } else if (it->stars >= stars) {
        // An equal or lower result leaves the store unwritten, and false tells the caller that
        // nothing changed.
        return false;
    } else {
        it->stars = stars;
    }
    // The text is rebuilt from the parsed entries alone, so any that Read dropped disappear from
    // the store with this write.
    engine.Require<PreferenceStore>().SetString(kKey, Format(record));
    return true;
}

int ThemeRecord::FullStarThemes(Engine& engine) {
    const std::vector<Best> record = Read(engine);
    return static_cast<int>(
        std::count_if(record.begin(), record.end(), [](const Best& b) { return b.stars == kFullStars; }));
}

}  // namespace velmora
