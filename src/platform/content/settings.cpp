/*
 * Reads the settings file into a Settings value and throws std::runtime_error at the first fault.
 * Load reads the text and hands it to Parse, which parses the JSON, refuses unknown top-level keys
 * and then runs one reading function per group of settings. Those functions share a Reader, which
 * holds the file's name for messages and does the type and range checks. Optional settings keep
 * the defaults already in the Settings value when their key is absent. ExpandDataFolder is a
 * separate later step that replaces the placeholders in the device folders with real paths.
 */
#include "platform/content/settings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/text/culture.h"
#include "platform/text/quote.h"
#include "platform/web/web_address.h"
#include "platform/web/web_client.h"

namespace velmora {

namespace {

using nlohmann::json;

// Settings keys in messages: a name the settings know is written as it stands, any other is quoted and
// cut short (a pasted secret never prints whole).
constexpr size_t kShownKeyChars = 40;
// Only a name in this list is printed whole. The list affects messages alone; which keys are
// accepted is decided by the OnlyKeys calls.
std::string ShownKeyName(std::string_view name) {
    static constexpr std::string_view kKnown[] = {"sdk_key",
                                                  "ad_units",
                                                  "interstitial",
                                                  "rewarded",
                                                  "banner",
                                                  "privacy_policy_url",
                                                  "store_url",
                                                  "remote_document_url",
                                                  "allow_loopback_http",
                                                  "culture",
                                                  "ads",
                                                  "init_seconds",
                                                  "load_seconds",
                                                  "show_seconds",
                                                  "fill",
                                                  "fail_first",
                                                  "device",
                                                  "platform",
                                                  "pictures_folder",
                                                  "gallery_folder",
                                                  "storage_permission",
                                                  "comment"};
    for (std::string_view known : kKnown)
        if (name == known) return std::string(name);
    return Quote(name, kShownKeyChars);
}

// Messages name the file and the key; values are never quoted back, so the SDK key (or a secret pasted
// into the wrong key) cannot reach a log.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Always throws, and is marked noreturn, so the checks below can go on after it as if the
    // condition held.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(file_ + ": " + key + ": " + what);
    }

    // An unknown name may be a secret pasted in the wrong place: it is quoted, and only its start.
    void OnlyKeys(const json& obj, const std::string& where, std::initializer_list<const char*> keys) const {
        // "comment" is accepted in every object checked here, so notes can be left anywhere
        // without listing the key. An empty `where` stands for the top level, which has no key of
        // its own to name.
        for (auto& [k, v] : obj.items()) {
            bool known = k == "comment";
            for (const char* allowed : keys) known = known || k == allowed;
            if (!known) {
                if (where.empty()) throw std::runtime_error(file_ + ": unknown key " + ShownKeyName(k));
                Fail(where, "unknown key " + ShownKeyName(k));
            }
        }
    }

    // `key` is the name inside the parent and `name` the full dotted one for messages, such as
    // "fill" and "ads.fill". The result refers into the parent, so it must not outlive the parsed
    // document.
    const json& Object(const json& parent, const char* key, const std::string& name) const {
        if (!parent.contains(key)) Fail(name, "missing");
        const json& v = parent[key];
        if (!v.is_object()) Fail(name, "must be an object");
        return v;
    }

    // The fallback is returned as it is; only a value present in the file is checked for its type.
    // A null in the file counts as present and is refused.
    std::string Text(const json& parent, const char* key, const std::string& name, bool required = true,
                     std::string fallback = {}) const {
        if (!parent.contains(key)) {
            if (required) Fail(name, "missing");
            return fallback;
        }
        const json& v = parent[key];
        if (!v.is_string()) Fail(name, "must be a text");
        return v.get<std::string>();
    }

    bool Bool(const json& parent, const char* key, const std::string& name, bool fallback) const {
        if (!parent.contains(key)) return fallback;
        if (!parent[key].is_boolean()) Fail(name, "must be true or false");
        return parent[key].get<bool>();
    }

    // Both limits are allowed values. The fallback is not checked against them.
    float Number(const json& parent, const char* key, const std::string& name, float fallback, float lo,
                 float hi) const {
        if (!parent.contains(key)) return fallback;
        const json& v = parent[key];
        if (!v.is_number()) Fail(name, "must be a number");
        double d = v.get<double>();
        // The isfinite test is needed beside the limits because a NaN compares false with both and
        // would pass.
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream range;
            range << "must be a number from " << lo << " to " << hi;
            Fail(name, range.str());
        }
        return static_cast<float>(d);
    }

  private:
    std::string file_;
};

// Plain ASCII comparisons, so the answer does not depend on the locale as std::isalnum's does.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::string Where(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    // An offset beyond the text stops at its end, as when the file breaks off too early.
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The file's JSON; a failure says where, never what the text there was.
json ParseSettingsJson(std::string_view text, const std::string& shownName) {
    json j;
    // The keys of the objects being read, so that a value the reader cannot hold is named by its key.
    std::vector<std::string> keys;
    // Called by the parser as it goes. `keys` holds one entry for each open object or array: the
    // key last read in that object, or an empty string for an array.
    auto track = [&keys](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                keys.emplace_back();
                break;
            case json::parse_event_t::key:
                // A new key replaces the previous one of the same object, so after a nested object
                // has closed the outer entry is right again.
                if (!keys.empty()) keys.back() = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!keys.empty()) keys.pop_back();
                break;
            case json::parse_event_t::value:
                break;
        }
        // Returning true keeps the value; false would drop it from the result.
        return true;
    };
    // parse_error has to be caught before its base class json::exception, or a syntax error would
    // be reported as a number too large.
    try {
        j = json::parse(text, track);
    } catch (const json::parse_error& e) {
        // The parser's own message quotes the text it choked on, which may be the SDK key: say where only.
        throw std::runtime_error(shownName + ": not valid JSON near " +
                                 Where(text, e.byte > 0 ? e.byte - 1 : 0));
    } catch (const json::exception&) {
        // A number beyond what the reader holds (1e400).
        std::string key;
        // Joins the open keys with dots and skips the empty entries that arrays leave. A number
        // too large for "banner" inside "fill" inside "ads" is reported as ads.fill.banner.
        for (const std::string& k : keys) {
            if (k.empty()) continue;
            key += (key.empty() ? "" : ".") + ShownKeyName(k);
        }
        throw std::runtime_error(shownName + ": " + (key.empty() ? "" : key + ": ") +
                                 "holds a number too large to read");
    }
    return j;
}

void ReadSdkKey(const Reader& r, const json& j, Settings& s) {
    if (!j.contains("sdk_key")) r.Fail("sdk_key", "missing");
    const json& k = j["sdk_key"];
    // The type is tested first because get_ref throws on a value that is not a string; `ok` guards
    // the loop below for the same reason.
    bool ok = k.is_string() && k.get_ref<const std::string&>().size() == 86;
    if (ok)
        for (char c : k.get_ref<const std::string&>()) ok = ok && IsAlnum(c);
    // One message covers a wrong type, length and character, and the value itself is left out of
    // it.
    if (!ok) r.Fail("sdk_key", "must be 86 letters and digits");
    s.sdkKey = k.get<std::string>();
}

// All three units are required: Text fails on a missing key, since `required` is true by default.
void ReadAdUnits(const Reader& r, const json& j, Settings& s) {
    const json& units = r.Object(j, "ad_units", "ad_units");
    r.OnlyKeys(units, "ad_units", {"interstitial", "rewarded", "banner"});
    auto unit = [&](const char* key) {
        std::string name = std::string("ad_units.") + key;
        std::string id = r.Text(units, key, name);
        // Capital hexadecimal digits are refused, not converted.
        bool ok = id.size() == 16;
        for (char c : id) ok = ok && IsLowerHex(c);
        if (!ok) r.Fail(name, "must be 16 lowercase hexadecimal digits");
        return id;
    };
    s.adUnits.interstitial = unit("interstitial");
    s.adUnits.rewarded = unit("rewarded");
    s.adUnits.banner = unit("banner");
}

// The addresses the game opens itself, by the web client's rule.
void ReadAddresses(const Reader& r, const json& j, Settings& s) {
    // Must be read before the addresses, because CheckAddress takes it into account for each of
    // them.
    s.allowLoopbackHttp = r.Bool(j, "allow_loopback_http", "allow_loopback_http", false);
    auto address = [&](const char* key) {
        std::string url = r.Text(j, key, key);
        std::string why = WebClient::CheckAddress(url, s.allowLoopbackHttp);
        // CheckAddress returns an empty text when the address is accepted and otherwise the
        // reason, which goes into the message.
        if (!why.empty()) r.Fail(key, "must be an https:// address (" + why + ")");
        return url;
    };
    s.privacyPolicyUrl = address("privacy_policy_url");
    s.storeUrl = address("store_url");
    s.remoteDocumentUrl = address("remote_document_url");
}

// The list is optional, and without it no address is added. Entries keep the file's order, and
// messages count them from 0.
void ReadOfferWall(const Reader& r, const json& j, Settings& s) {
    if (j.contains("offer_wall_urls")) {
        const json& list = j["offer_wall_urls"];
        if (!list.is_array() || list.size() > Settings::kMaxOfferWallUrls)
            r.Fail("offer_wall_urls",
                   "must be a list of at most " + std::to_string(Settings::kMaxOfferWallUrls) + " addresses");
        for (size_t k = 0; k < list.size(); ++k) {
            const std::string name = "offer_wall_urls[" + std::to_string(k) + "]";
            if (!list[k].is_string()) r.Fail(name, "must be a text");
            // Opened in the browser or the store, so by the rule of what the device opens.
            std::string why = CheckBrowserAddress(list[k].get_ref<const std::string&>());
            if (!why.empty()) r.Fail(name, "must be an http:// or https:// address (" + why + ")");
            s.offerWallUrls.push_back(list[k].get<std::string>());
        }
    }
}

// Without "ads" the defaults stay. Each number passes its present value as the fallback, so a
// partly filled object changes only what it names.
void ReadAds(const Reader& r, const json& j, Settings& s) {
    if (j.contains("ads")) {
        const json& a = r.Object(j, "ads", "ads");
        r.OnlyKeys(a, "ads",
                   {"init_seconds", "load_seconds", "show_seconds", "fill", "interstitial_min_seconds"});
        // Stored on the settings themselves, not in s.ads with the other times, and allowed up to
        // a whole day: 86400 seconds.
        s.interstitialMinSeconds = r.Number(a, "interstitial_min_seconds", "ads.interstitial_min_seconds",
                                            s.interstitialMinSeconds, 0, 86400);
        s.ads.initSeconds = r.Number(a, "init_seconds", "ads.init_seconds", s.ads.initSeconds, 0, 3600);
        s.ads.loadSeconds = r.Number(a, "load_seconds", "ads.load_seconds", s.ads.loadSeconds, 0, 3600);
        s.ads.showSeconds = r.Number(a, "show_seconds", "ads.show_seconds", s.ads.showSeconds, 0, 3600);
        if (a.contains("fill")) {
            const json& f = r.Object(a, "fill", "ads.fill");
            r.OnlyKeys(f, "ads.fill", {"interstitial", "rewarded", "banner"});
            // A share from 0 to 1, or {"fail_first": N}.
            auto fill = [&](const char* key, float& share, int& failFirst) {
                std::string name = std::string("ads.fill.") + key;
                // {"fail_first": 2} sets failFirst to 2 and the share to 1, while a plain 0.5 sets
                // the share to 0.5 and leaves failFirst at its default.
                if (f.contains(key) && f[key].is_object()) {
                    const json& o = f[key];
                    r.OnlyKeys(o, name, {"fail_first"});
                    if (!o.contains("fail_first")) r.Fail(name + ".fail_first", "missing");
                    // is_number_integer refuses 2.0 as well as "2". The range is tested as long
                    // long before the value is narrowed to int.
                    if (!o["fail_first"].is_number_integer() || o["fail_first"].get<long long>() < 0 ||
                        o["fail_first"].get<long long>() > 1000000)
                        r.Fail(name + ".fail_first", "must be a whole number from 0 to 1000000");
                    failFirst = o["fail_first"].get<int>();
                    share = 1;
                    return;
                }
                // An absent key ends here too, and the share keeps its default.
                share = r.Number(f, key, name, share, 0, 1);
            };
            fill("interstitial", s.ads.fillInterstitial, s.ads.failFirstInterstitial);
            fill("rewarded", s.ads.fillRewarded, s.ads.failFirstRewarded);
            fill("banner", s.ads.fillBanner, s.ads.failFirstBanner);
        }
    }
}

// The checks run on the final values, so once "device" is present a default has to pass them as
// well. Without it, nothing is checked.
void ReadDevice(const Reader& r, const json& j, Settings& s) {
    if (j.contains("device")) {
        const json& d = r.Object(j, "device", "device");
        r.OnlyKeys(d, "device", {"platform", "pictures_folder", "gallery_folder", "storage_permission"});
        s.device.platform = r.Text(d, "platform", "device.platform", false, s.device.platform);
        if (s.device.platform != "android" && s.device.platform != "other")
            r.Fail("device.platform", "must be \"android\" or \"other\"");
        s.device.picturesFolder =
            r.Text(d, "pictures_folder", "device.pictures_folder", false, s.device.picturesFolder);
        s.device.galleryFolder =
            r.Text(d, "gallery_folder", "device.gallery_folder", false, s.device.galleryFolder);
        // Walks over pointers to the two folders so that a failure can tell by address which key
        // to name. The cast to unsigned char keeps UTF-8 bytes, negative where char is signed,
        // from counting as control characters.
        for (auto* folder : {&s.device.picturesFolder, &s.device.galleryFolder})
            for (char c : *folder)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                    r.Fail(folder == &s.device.picturesFolder ? "device.pictures_folder"
                                                              : "device.gallery_folder",
                           "must not hold control characters");
        s.device.storagePermission =
            r.Text(d, "storage_permission", "device.storage_permission", false, s.device.storagePermission);
        // The text is stored as written and must match exactly, including the case of its letters.
        if (s.device.storagePermission != "granted" && s.device.storagePermission != "denied" &&
            s.device.storagePermission != "ask")
            r.Fail("device.storage_permission", "must be \"granted\", \"denied\" or \"ask\"");
    }
}

}  // namespace

// `shownName` is used in messages only; no file is opened here, so text from any source can be
// parsed.
Settings Settings::Parse(std::string_view text, const std::string& shownName) {
    const json j = ParseSettingsJson(text, shownName);
    if (!j.is_object()) throw std::runtime_error(shownName + ": the settings file holds one JSON object");
    Reader r(shownName);
    // Runs before any value is read, so a misspelt key is reported as unknown and not as the
    // missing key it was meant to be.
    r.OnlyKeys(j, "",
               {"sdk_key", "ad_units", "privacy_policy_url", "store_url", "remote_document_url",
                "allow_loopback_http", "culture", "ads", "device", "offer_wall_urls"});

    // In the file's order of checks: the first fault found is the one reported.
    Settings s;
    ReadSdkKey(r, j, s);
    ReadAdUnits(r, j, s);
    ReadAddresses(r, j, s);
    ReadOfferWall(r, j, s);
    s.culture = r.Text(j, "culture", "culture", false, "invariant");
    // The name is tested by looking the culture up, so a culture must be known to Culture::Find
    // before the settings can name it.
    if (!Culture::Find(s.culture)) r.Fail("culture", "must be \"invariant\" or \"en-US\"");
    ReadAds(r, j, s);
    ReadDevice(r, j, s);
    return s;
}

// Opened in binary, so the bytes reach the parser unchanged and a reported position matches the
// file. An empty file passes through here and is refused by Parse as invalid JSON.
Settings Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": the settings file cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw std::runtime_error(file.string() + ": the settings file cannot be read");
    return Parse(buf.str(), file.string());
}

namespace {
// A lone "/" is kept, because an empty text would no longer mean the root folder; "/data//"
// becomes "/data".
std::string WithoutClosingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Searches the original text only and goes on after each token, so a value that itself holds the
// token is not expanded again and the loop ends. The token must not be empty, or the position
// would never advance.
std::string Replaced(const std::string& text, const std::string& token, const std::string& value) {
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(token, pos)) != std::string::npos; pos = hit + token.size())
        out += text.substr(pos, hit - pos) + value;
    // Adds what follows the last token. For "{pictures}/Shots" and the value "/p", the position is
    // 10 and the tail "/Shots" makes "/p/Shots"; a text without the token comes back whole.
    return out + text.substr(pos);
}
}  // namespace

// Changes the two device folders in place, so it belongs after Parse or Load. A folder without
// placeholders stays as it is.
void Settings::ExpandDataFolder(const std::string& dataFolderIn, const std::string& picturesFolderIn) {
    // Closing slashes are cut so that "{data}/x" does not end up with two slashes in the middle.
    const std::string dataFolder = WithoutClosingSeparators(dataFolderIn);
    // An empty pictures folder means one inside the data folder: with "/data" it becomes
    // "/data/device/Pictures".
    const std::string picturesFolder = picturesFolderIn.empty() ? dataFolder + "/device/Pictures"
                                                                : WithoutClosingSeparators(picturesFolderIn);
    // {pictures} is replaced first and {data} second, so a {data} inside the given pictures folder
    // is expanded too, while a {pictures} inside the data folder is left alone.
    for (std::string* folder : {&device.picturesFolder, &device.galleryFolder})
        *folder = Replaced(Replaced(*folder, "{pictures}", picturesFolder), "{data}", dataFolder);
}

}  // namespace velmora
