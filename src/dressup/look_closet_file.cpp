/*
 * Turns the text of looks.json into saved looks and back, and clears leftovers of interrupted
 * saves from the data folder. Reading passes the list entry by entry to ReadEntry, which answers
 * with a reason instead of throwing, so a bad entry costs itself and not its neighbours. Writing
 * uses the same keys that reading looks for. The tidying reads the file through the same reader to
 * learn which picture numbers are in use, and must do so before it deletes a picture. The
 * functions keep no state between calls.
 */
#include "dressup/look_closet_file.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "dressup/owned_items.h"
#include "platform/storage/file_system.h"
#include "platform/text/quote.h"

namespace velmora {

using nlohmann::json;

std::string SavedLook::ThumbnailPath() const {
    return std::string(kThumbnailFolder) + "/look-" + std::to_string(id) + ".png";
}

namespace {

// The parser stores whole numbers from zero up as unsigned and negative ones as signed, so each
// kind has its own range check before it is narrowed. 2147483648 is refused in the first branch,
// and 3.0 is refused at once because it is stored as a floating-point number. On failure `out` is
// left as it was.
bool WholeNumber(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    const int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}

// Reads one entry; the reason when it cannot be kept.
std::string ReadEntry(const json& e, const ClosetLimits& limits, SavedLook& out) {
    if (!e.is_object()) return "it is not an object";
    struct Number {
        const char* key;
        int* field;
        int limit;
        const char* what;
    };
    Look& l = out.look;
    // The table writes straight into `out`, so a refused entry leaves it half filled and the
    // caller must discard it. The number of the look has the limit -1: it may be any int from 0
    // up.
    const Number numbers[] = {
        {"id", &out.id, -1, "number"},
        {"girl", &l.girl, limits.girls, "girl"},
        {"currentHair", &l.hair, limits.hair, "hair"},
        {"currentPamPam", &l.pamPam, limits.pamPam, "pompoms"},
        {"currentShirt", &l.shirt, limits.shirt, "shirt"},
        {"currentPants", &l.pants, limits.pants, "pants"},
        {"currentDress", &l.dress, limits.dress, "dress"},
        {"currentSocks", &l.socks, limits.socks, "socks"},
        {"currentShoes", &l.shoes, limits.shoes, "shoes"},
    };
    for (const Number& n : numbers) {
        auto it = e.find(n.key);
        if (it == e.end()) return std::string("it has no \"") + n.key + "\"";
        if (!WholeNumber(*it, *n.field))
            return std::string("its \"") + n.key + "\" is not a 32-bit whole number";
        if (*n.field < 0) return std::string("its \"") + n.key + "\" is negative";
        // A limit is a count, not a highest number: with 12 hair items, 11 is kept and 12 is
        // refused. A limit of -1 skips this check, but the check for negative numbers above still
        // holds.
        if (n.limit >= 0 && *n.field >= n.limit) {
            if (n.field == &l.girl)
                return "it names an unknown girl " + std::to_string(*n.field) + " (there are " +
                       std::to_string(n.limit) + ")";
            return std::string("its ") + n.what + " " + std::to_string(*n.field) +
                   " is not in the wardrobe (" + std::to_string(n.limit) + " items)";
        }
    }
    // The colours came later: a look without them, or with one the wardrobe has not, wears the items' own.
    for (size_t c = 0; c < l.colours.size(); ++c) {
        // The colour goes through a local variable, so the look's default stays in place unless
        // every test passes. A missing or unknown colour never drops the entry.
        auto it = e.find(Look::kColourFields[c]);
        int colour = 0;
        if (it != e.end() && WholeNumber(*it, colour) && colour >= 0 && colour < OwnedItems::kColourCounts[c])
            l.colours[c] = colour;
    }
    auto dress = e.find("DressActive");
    if (dress == e.end() || !dress->is_boolean()) return "its \"DressActive\" is not true or false";
    l.dressActive = dress->get<bool>();
    auto saved = e.find("saved");
    if (saved == e.end() || !saved->is_string()) return "its \"saved\" is not a text";
    out.saved = saved->get<std::string>();
    // The text is not parsed as a date; this only bounds its length. The usual form, such as
    // 2026-12-25T09:40:00, takes 19 characters.
    if (out.saved.size() > 64) return "its \"saved\" is longer than a date and time";
    return "";
}

}  // namespace

// Two kinds of trouble are kept apart: `damaged` is set when there is no list to go through and
// returns at once with no looks, while `dropped` tells of single entries and leaves the rest
// usable.
ClosetReading ReadClosetFile(std::string_view text, const ClosetLimits& limits) {
    ClosetReading r;
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        r.damaged = std::string("it is not JSON that can be read: ") + Clip(e.what());
        return r;
    }
    if (!doc.is_object()) {
        r.damaged = "it is not a JSON object";
        return r;
    }
    auto list = doc.find("looks");
    if (list == doc.end() || !list->is_array()) {
        r.damaged = "it has no list \"looks\"";
        return r;
    }
    std::set<int> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        SavedLook look;
        std::string why = ReadEntry((*list)[i], limits, look);
        // The number is claimed only by an entry that is otherwise good. If a broken entry and a
        // later good one both have number 3, the good one is kept; of two good ones, the earlier
        // wins.
        if (why.empty() && !ids.insert(look.id).second)
            why = "its number " + std::to_string(look.id) + " is an earlier look's";
        if (!why.empty()) {
            // The count rises for each dropped entry, described or not. The sixth drop compares 5
            // with 5, so it is counted but gets no line.
            if (r.droppedCount++ < kDescribedDrops)
                r.dropped.push_back("look " + std::to_string(i) + " " + QuoteJson((*list)[i]) + ": " + why);
            continue;
        }
        r.looks.push_back(std::move(look));
    }
    // The closet holds the newest looks; older ones beyond its room are let go.
    if (r.looks.size() > static_cast<size_t>(kClosetCapacity)) {
        // Bad entries are gone by now and take no room. The list runs from oldest to newest, so
        // the surplus is cut from the front: of 15 good looks, the first 3 go and 12 stay.
        const size_t extra = r.looks.size() - kClosetCapacity;
        for (size_t i = 0; i < extra; ++i)
            if (r.droppedCount++ < kDescribedDrops)
                r.dropped.push_back("look number " + std::to_string(r.looks[i].id) + ": the closet holds " +
                                    std::to_string(kClosetCapacity) + " looks and it is among the oldest");
        r.looks.erase(r.looks.begin(), r.looks.begin() + static_cast<std::ptrdiff_t>(extra));
    }
    return r;
}

// The keys here must match those in ReadEntry. Apart from the colours, a key that is missing or
// spelt differently would make the next reading drop the look.
std::string WriteClosetFile(const std::vector<SavedLook>& looks) {
    json list = json::array();
    for (const SavedLook& s : looks) {
        const Look& l = s.look;
        json e;
        e["id"] = s.id;
        e["girl"] = l.girl;
        e["currentHair"] = l.hair;
        e["currentPamPam"] = l.pamPam;
        e["currentShirt"] = l.shirt;
        e["currentPants"] = l.pants;
        e["currentDress"] = l.dress;
        e["currentSocks"] = l.socks;
        e["currentShoes"] = l.shoes;
        e["DressActive"] = l.dressActive;
        for (size_t c = 0; c < l.colours.size(); ++c) e[Look::kColourFields[c]] = l.colours[c];
        e["saved"] = s.saved;
        list.push_back(std::move(e));
    }
    // The inner braces hold a key and its value, so the result is an object and not an array. With
    // the `replace` handler, a string that is not valid UTF-8 is written with replacement
    // characters, where the default handler would throw and the whole save would fail.
    return json{{"looks", list}}.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool IsThumbnailName(std::string_view name, int* id) {
    constexpr std::string_view kFront = "look-", kBack = ".png";
    // The length must be greater than both ends together, so "look-.png", with no number in it, is
    // refused, and the subtraction below cannot wrap.
    if (name.size() <= kFront.size() + kBack.size() || !name.starts_with(kFront) || !name.ends_with(kBack))
        return false;
    std::string_view digits = name.substr(kFront.size(), name.size() - kFront.size() - kBack.size());
    // Negative numbers too: a closet that counted past INT_MAX wrote "look--2147483648.png".
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    // Ten digits are enough for 2147483648, and so few cannot overflow the 64-bit sum below. "0"
    // is accepted, but "007" is not.
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return false;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    // Checked after the sign is applied, because the range is not even: -2147483648 fits an int
    // and 2147483648 does not.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    if (id) *id = static_cast<int>(value);
    return true;
}

ClosetTidying TidyClosetFolder(FileSystem& files) {
    ClosetTidying done;
    const std::string data = files.PersistentDataPath();
    const std::string folder = FileSystem::Combine(data, kThumbnailFolder);
    // This works in the data folder itself, so it comes before the test of looks/ and is done even
    // when that folder is absent or a link.
    done.temporaries =
        files.RemoveStaleTemporaries(data, [](std::string_view name) { return name == kClosetFile; });
    if (files.IsLink(folder) || !files.DirectoryExists(folder)) return done;
    done.temporaries +=
        files.RemoveStaleTemporaries(folder, [](std::string_view name) { return IsThumbnailName(name); });

    // The pictures the closet's looks name; without a file that reads, none can be told apart from the
    // others, and all stay.
    std::set<int> named;
    const std::string file = FileSystem::Combine(data, kClosetFile);
    // Having no file is not the same as having one that cannot be read. Without a file the set
    // stays empty, so the picture of a first save that was killed before its file was written goes
    // too.
    if (files.FileExists(file)) {
        try {
            const std::vector<uint8_t> bytes = files.ReadAllBytes(file, kMaxClosetFileBytes);
            // Default limits check nothing against the wardrobe, so a look with an item number
            // this start knows nothing about still protects its picture. An entry dropped for
            // another reason does not.
            const ClosetReading reading = ReadClosetFile(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ClosetLimits{});
            if (!reading.damaged.empty()) return done;
            for (const SavedLook& look : reading.looks) named.insert(look.id);
        } catch (const std::exception&) {
            return done;
        }
    }
    std::error_code ec;
    // The iterator reports trouble through `ec` instead of throwing; a folder that cannot be
    // listed, or stops being listed halfway, ends the loop.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        int id = 0;
        if (!IsThumbnailName(it->path().filename().string(), &id) || named.count(id)) continue;
        std::error_code fileError;
        // is_regular_file follows links, so a link to an ordinary file would pass it; the second
        // test is what leaves links alone.
        if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
        try {
            files.Delete(it->path());
            ++done.pictures;
        } catch (const std::exception&) {
            // A picture that cannot go stays; the next start tries again.
        }
    }
    return done;
}

}  // namespace velmora
