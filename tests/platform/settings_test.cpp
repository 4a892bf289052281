// The settings file: every bad value is refused with the file and the key, and the SDK key is never quoted.
#include "platform/content/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/test_world.h"

namespace velmora {
namespace {

using nlohmann::json;

// Feeds settings text to Settings::Parse and Settings::Load and checks that they either fill a
// Settings object or throw std::runtime_error with a text naming the file and the key. Valid
// builds a complete document; tests change a fresh copy, turn it into text and parse that.
// BadCases holds the refused documents as a table, and the BadSettings suite runs one row per
// test. The SDK key here is 86 characters long, and several tests search the error text for pieces
// of it, because at most a short start of it may show, and that only where it was used as a key's
// name.
const std::string kKey =
    "Qx7Rk2Lm9Vb4Np6Tz1Wc8Hd3Fg5Js0Ya7Ue2Io9Pl4Kj6Mn1Bv3Cx8Zq5Ws0Ed7Rf2Tg9Yh4Uj6Ik1Ol3Pa8Sd";

// Builds a new document on each call, so an edit in one test cannot reach another. nlohmann::json
// reads a braced list as an object when each element is a pair starting with a string, and as an
// array otherwise; so ad_units becomes an object and the two addresses of offer_wall_urls an
// array.
json Valid() {
    return json{
        {"sdk_key", kKey},
        {"ad_units",
         {{"interstitial", "0123456789abcdef"},
          {"rewarded", "fedcba9876543210"},
          {"banner", "00ff00ff00ff00ff"}}},
        {"privacy_policy_url", "https://www.velmora.example/privacy"},
        {"store_url", "https://store.velmora.example/app"},
        {"remote_document_url", "https://config.velmora.example/promo.json"},
        {"allow_loopback_http", false},
        {"culture", "invariant"},
        {"offer_wall_urls", {"https://store.velmora.example/app/pets", "http://games.example/ponies"}},
        {"ads",
         {{"init_seconds", 0.5},
          {"load_seconds", 1},
          {"show_seconds", 3},
          {"interstitial_min_seconds", 45},
          {"fill", {{"interstitial", {{"fail_first", 3}}}, {"rewarded", 0.5}, {"banner", 0}}}}},
        {"device",
         {{"platform", "android"},
          {"pictures_folder", "{data}/Pictures"},
          {"gallery_folder", "{data}/DCIM/"},
          {"storage_permission", "ask"}}}};
}

// Several values differ from the defaults, such as 45 seconds against 90 and "ask" against
// "granted", so a block that was skipped would show up. Parse works on the text it is given;
// "my.json" is just the name for messages.
TEST(Settings, AValidFileIsReadWhole) {
    Settings s = Settings::Parse(Valid().dump(), "my.json");
    EXPECT_EQ(s.sdkKey, kKey);
    EXPECT_EQ(s.adUnits.rewarded, "fedcba9876543210");
    EXPECT_EQ(s.remoteDocumentUrl, "https://config.velmora.example/promo.json");
    EXPECT_FLOAT_EQ(s.ads.fillRewarded, 0.5f);
    EXPECT_FLOAT_EQ(s.ads.fillBanner, 0.f);
    EXPECT_EQ(s.ads.failFirstInterstitial, 3);  // {"fail_first": 3}: three failures, then every load fills
    EXPECT_FLOAT_EQ(s.ads.fillInterstitial, 1.f);
    EXPECT_EQ(s.ads.failFirstRewarded, 0);
    EXPECT_FLOAT_EQ(s.interstitialMinSeconds, 45.f);
    EXPECT_EQ(s.offerWallUrls, (std::vector<std::string>{"https://store.velmora.example/app/pets",
                                                         "http://games.example/ponies"}));
    EXPECT_EQ(s.device.platform, "android");
    EXPECT_EQ(s.device.storagePermission, "ask");
    // The folder is passed with a trailing slash and the setting continues with one after {data};
    // the results must hold a single slash there. The slash at the end of the gallery folder comes
    // from the setting and is kept.
    s.ExpandDataFolder("/home/p/.local/share/velmora/");
    EXPECT_EQ(s.device.picturesFolder, "/home/p/.local/share/velmora/Pictures");
    EXPECT_EQ(s.device.galleryFolder, "/home/p/.local/share/velmora/DCIM/");
}

TEST(Settings, OptionalBlocksTakeTheirDefaults) {
    json j = Valid();
    // The keys are erased, not set to null, so that they are truly absent. The SDK key, the ad
    // units and the addresses must stay: the table below shows that a document without sdk_key,
    // ad_units or store_url is refused.
    for (const char* k : {"ads", "device", "culture", "allow_loopback_http", "offer_wall_urls"}) j.erase(k);
    Settings s = Settings::Parse(j.dump(), "my.json");
    EXPECT_FLOAT_EQ(s.interstitialMinSeconds, 90.f);
    EXPECT_TRUE(s.offerWallUrls.empty());
    EXPECT_FALSE(s.allowLoopbackHttp);
    EXPECT_EQ(s.culture, "invariant");
    EXPECT_EQ(s.device.platform, "other");
    EXPECT_EQ(s.device.storagePermission, "granted");
    EXPECT_FLOAT_EQ(s.ads.fillInterstitial, 1.f);
}

TEST(Settings, PlainHttpToTheLoopbackOnlyWhenAllowed) {
    json j = Valid();
    j["remote_document_url"] = "http://127.0.0.1:8123/promo.json";
    // The flag is still false from Valid. The same address passes once the flag is set, so the
    // flag alone makes the difference.
    EXPECT_THROW(Settings::Parse(j.dump(), "my.json"), std::runtime_error);
    j["allow_loopback_http"] = true;
    EXPECT_EQ(Settings::Parse(j.dump(), "my.json").remoteDocumentUrl, "http://127.0.0.1:8123/promo.json");
    j["remote_document_url"] = "http://localhost:8123/promo.json";
    EXPECT_THROW(Settings::Parse(j.dump(), "my.json"), std::runtime_error);
}

TEST(Settings, TheShippedFileIsValid) {
    // Reads the real content file, so an edit there that breaks a rule, allows loopback or changes
    // the platform fails this test.
    Settings s = Settings::Load(std::filesystem::path(VELMORA_CONTENT_DIR) / "settings.json");
    EXPECT_FALSE(s.allowLoopbackHttp);
    EXPECT_EQ(s.device.platform, "android");
    // Both folders are the user's pictures folder in a window, and stay in the data folder headless.
    Settings window = s, headless = s;
    // ExpandDataFolder rewrites the object in place, which is why each way of running has its own
    // copy. The pictures folder is passed with a trailing slash, yet only the gallery result ends
    // with one.
    window.ExpandDataFolder("/home/p/.local/share/velmora", "/home/p/Bilder/");
    EXPECT_EQ(window.device.picturesFolder, "/home/p/Bilder");
    EXPECT_EQ(window.device.galleryFolder, "/home/p/Bilder/");
    // Without the second argument both folders are built under the data folder, here /tmp/run plus
    // device/Pictures.
    headless.ExpandDataFolder("/tmp/run/");
    EXPECT_EQ(headless.device.picturesFolder, "/tmp/run/device/Pictures");
    EXPECT_EQ(headless.device.galleryFolder, "/tmp/run/device/Pictures/");
}

TEST(Settings, AMissingFileIsNamed) {
    try {
        Settings::Load("/nonexistent/velmora/settings.json");
        // Reached only when Load did not throw; FAIL records the failure and returns from the
        // test.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/velmora/settings.json"), std::string::npos);
    }
}

// One row of the refusal table: a change to a valid document and the key that the error must name.
struct BadCase {
    // Becomes the last part of the test's name in GoogleTest, so it must be unique in the table
    // and made of letters and digits.
    const char* name;
    // Receives a fresh Valid document and changes it in one respect, so that a refusal can be
    // traced to that change.
    std::function<void(json&)> edit;
    std::string key;  // the message names it: "FILE: KEY: what" or "FILE: ...: KEY" at its end
};

// A value written into the file's text as it stands (a number JSON values cannot hold).
const std::string kRaw = "raw:";
// Wraps a number as marked text. A double cannot hold 1e400, and nlohmann::json dumps an infinity
// as null, so the number has to travel as a string until TextOf writes it out.
json Raw(const std::string& text) {
    return kRaw + text;
}
std::string TextOf(const json& j) {
    std::string text = j.dump();
    // Each pass removes one marker together with its quotes, so the loop ends when none is left.
    // The next quote is taken as the end of the value, so text given to Raw must not contain
    // quotes.
    for (size_t at; (at = text.find('"' + kRaw)) != std::string::npos;) {
        const size_t end = text.find('"', at + 1);
        // For "raw:1e400" with its opening quote at 0, the closing quote is at 10; the five
        // characters from position 5, 1e400, replace all eleven.
        text.replace(at, end + 1 - at, text.substr(at + 1 + kRaw.size(), end - at - 1 - kRaw.size()));
    }
    return text;
}

// Nested keys are written with dots and list entries with an index, as in offer_wall_urls[1]. An
// unknown key is reported after its parent, as in ads: unknown key "latency", but when its number
// is too large the expected form is ads."latency". KeyWithADash swaps one character and keeps the
// length at 86, so it tests the character, while KeyShort and KeyLong, at 85 and 87, test the
// length.
std::vector<BadCase> BadCases() {
    return {
        {"KeyMissing", [](json& j) { j.erase("sdk_key"); }, "sdk_key"},
        {"KeyShort", [](json& j) { j["sdk_key"] = kKey.substr(1); }, "sdk_key"},
        {"KeyLong", [](json& j) { j["sdk_key"] = kKey + "Z"; }, "sdk_key"},
        {"KeyWithADash", [](json& j) { j["sdk_key"] = kKey.substr(0, 40) + "-" + kKey.substr(41); },
         "sdk_key"},
        {"KeyNotText", [](json& j) { j["sdk_key"] = 12345; }, "sdk_key"},
        {"KeyWrapped", [](json& j) { j["sdk_key"] = json::array({kKey}); }, "sdk_key"},
        {"UnitsMissing", [](json& j) { j.erase("ad_units"); }, "ad_units"},
        {"UnitUppercase", [](json& j) { j["ad_units"]["banner"] = "00FF00FF00FF00FF"; }, "ad_units.banner"},
        {"UnitShort", [](json& j) { j["ad_units"]["rewarded"] = "fedcba987654321"; }, "ad_units.rewarded"},
        {"UnitNotHex", [](json& j) { j["ad_units"]["interstitial"] = "0123456789abcdeg"; },
         "ad_units.interstitial"},
        {"UnitMissing", [](json& j) { j["ad_units"].erase("banner"); }, "ad_units.banner"},
        {"UnitUnknown", [](json& j) { j["ad_units"]["video"] = "0123456789abcdef"; },
         "ad_units: unknown key \"video\""},
        // A secret pasted into the wrong key is not quoted either.
        {"KeyInAUnit", [](json& j) { j["ad_units"]["banner"] = kKey; }, "ad_units.banner"},
        {"KeyAsAnAddress", [](json& j) { j["store_url"] = kKey; }, "store_url"},
        {"PrivacyOverHttp", [](json& j) { j["privacy_policy_url"] = "http://www.velmora.example/privacy"; },
         "privacy_policy_url"},
        {"StoreMissing", [](json& j) { j.erase("store_url"); }, "store_url"},
        {"DocumentLoopbackNotAllowed",
         [](json& j) { j["remote_document_url"] = "http://127.0.0.1/promo.json"; }, "remote_document_url"},
        {"DocumentWithUser",
         [](json& j) { j["remote_document_url"] = "https://me@config.velmora.example/promo.json"; },
         "remote_document_url"},
        {"DocumentWithSpace",
         [](json& j) { j["remote_document_url"] = "https://config.velmora.example/promo .json"; },
         "remote_document_url"},
        {"LoopbackNotBool", [](json& j) { j["allow_loopback_http"] = "yes"; }, "allow_loopback_http"},
        {"CultureUnknown", [](json& j) { j["culture"] = "fr-FR"; }, "culture"},
        {"FillAboveOne", [](json& j) { j["ads"]["fill"]["banner"] = 1.5; }, "ads.fill.banner"},
        {"FailFirstNegative",
         [](json& j) {
             // The double braces matter: a list holding one pair becomes the object {"fail_first":
             // -1}, whereas single braces would give a two-element array.
             j["ads"]["fill"]["banner"] = {{"fail_first", -1}};
         },
         "ads.fill.banner.fail_first"},
        {"FailFirstNotWhole",
         [](json& j) {
             j["ads"]["fill"]["rewarded"] = {{"fail_first", 1.5}};
         },
         "ads.fill.rewarded.fail_first"},
        {"FillObjectUnknownKey",
         [](json& j) {
             j["ads"]["fill"]["rewarded"] = {{"fail_last", 2}};
         },
         "ads.fill.rewarded: unknown key \"fail_last\""},
        {"LatencyNegative", [](json& j) { j["ads"]["load_seconds"] = -1; }, "ads.load_seconds"},
        {"LatencyText", [](json& j) { j["ads"]["init_seconds"] = "soon"; }, "ads.init_seconds"},
        {"InterstitialGapNegative", [](json& j) { j["ads"]["interstitial_min_seconds"] = -1; },
         "ads.interstitial_min_seconds"},
        {"InterstitialGapText", [](json& j) { j["ads"]["interstitial_min_seconds"] = "90"; },
         "ads.interstitial_min_seconds"},
        {"InterstitialGapADayAndMore", [](json& j) { j["ads"]["interstitial_min_seconds"] = 86401; },
         "ads.interstitial_min_seconds"},
        {"OfferWallNotAList", [](json& j) { j["offer_wall_urls"] = "https://store.velmora.example/"; },
         "offer_wall_urls"},
        {"OfferWallTooLong",
         [](json& j) {
             // Each of the 17 entries is a plain https address, so the length of the list is what
             // gets refused, and the expected key carries no index.
             j["offer_wall_urls"] = json::array();
             for (int k = 0; k < 17; ++k) j["offer_wall_urls"].push_back("https://a.example/");
         },
         "offer_wall_urls"},
        {"OfferWallNotText", [](json& j) { j["offer_wall_urls"][1] = 7; }, "offer_wall_urls[1]"},
        {"OfferWallScript", [](json& j) { j["offer_wall_urls"][0] = "javascript:alert(1)"; },
         "offer_wall_urls[0]"},
        {"OfferWallFile", [](json& j) { j["offer_wall_urls"][1] = "file:///etc/passwd"; },
         "offer_wall_urls[1]"},
        {"OfferWallWithUser",
         [](json& j) { j["offer_wall_urls"][0] = "https://store.example@evil.example/"; },
         "offer_wall_urls[0]"},
        {"OfferWallLeadingDash", [](json& j) { j["offer_wall_urls"][0] = "-https://store.example/"; },
         "offer_wall_urls[0]"},
        {"AdsUnknownKey", [](json& j) { j["ads"]["latency"] = 1; }, "ads: unknown key \"latency\""},
        {"PlatformUnknown", [](json& j) { j["device"]["platform"] = "ios"; }, "device.platform"},
        {"PermissionUnknown", [](json& j) { j["device"]["storage_permission"] = "maybe"; },
         "device.storage_permission"},
        {"FolderWithNewline", [](json& j) { j["device"]["gallery_folder"] = "/sdcard\n/DCIM"; },
         "device.gallery_folder"},
        {"DeviceNotObject", [](json& j) { j["device"] = "android"; }, "device"},
        {"TopLevelTypo", [](json& j) { j["sdk_keys"] = kKey; }, "unknown key \"sdk_keys\""},
        // Numbers the reader cannot hold are named by their key like any other bad value.
        {"LatencyTooLarge", [](json& j) { j["ads"]["init_seconds"] = Raw("1e400"); }, "ads.init_seconds"},
        {"FillTooLarge", [](json& j) { j["ads"]["fill"]["banner"] = Raw("-1e400"); }, "ads.fill.banner"},
        {"UnknownKeyTooLarge", [](json& j) { j["ads"]["latency"] = Raw("1e999"); }, "ads.\"latency\""},
    };
}

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// BadCase. It prints the key's name, not the document.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name << " (" << c.key << ")";
}

// Adds nothing to its base; its name ties the TEST_P body to the table instantiated below.
class BadSettings : public ::testing::TestWithParam<BadCase> {};

// Pieces of 12 key characters are searched for at offsets 0, 6 and so on up to 72. They overlap,
// so a leaked run of 17 characters within the first 84 is sure to contain a whole piece.
TEST_P(BadSettings, AreRefusedNamingFileAndKeyWithoutTheKeyValue) {
    json j = Valid();
    GetParam().edit(j);
    try {
        // TextOf and not dump, because the rows made with Raw must reach the parser as bare
        // numbers.
        Settings::Parse(TextOf(j), "content/settings.json");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_EQ(what.rfind("content/settings.json: ", 0), 0u) << what;
        // The leading ": " together with the check for what follows demands the whole key:
        // sdk_keys does not pass for sdk_key, nor ad_units.banner for banner.
        const std::string named = ": " + GetParam().key;
        // The key may stand before ": " or end the message. The min keeps the start position from
        // wrapping below zero when the message is shorter than the text sought.
        EXPECT_TRUE(what.find(named + ": ") != std::string::npos ||
                    what.compare(what.size() - std::min(what.size(), named.size()), named.size(), named) == 0)
            << what;
        // nlohmann::json starts its own exception texts with this word, so finding it would mean
        // that a library message was passed on.
        EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
        // No stretch of the key's value reaches the message.
        for (size_t i = 0; i + 12 <= kKey.size(); i += 6)
            EXPECT_EQ(what.find(kKey.substr(i, 12)), std::string::npos) << what;
    }
}

// Names each test after its row, as in
// Table/BadSettings.AreRefusedNamingFileAndKeyWithoutTheKeyValue/KeyMissing.
INSTANTIATE_TEST_SUITE_P(Table, BadSettings, ::testing::ValuesIn(BadCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// A secret pasted as a key's name: the message quotes its start only, with control characters escaped.
TEST(Settings, AnUnknownKeyNameIsQuotedAndCutShort) {
    const std::vector<std::pair<std::string, std::string>> names = {
        // the name, how the message starts it
        {kKey, "unknown key \"" + kKey.substr(0, 20)},
        {"\x1b[2J" + kKey, "unknown key \"\\u001b[2J" + kKey.substr(0, 20)}};
    for (const auto& [name, shown] : names) {
        // The same name is tried at the top level and inside ads, since the cut and the escaping
        // must hold at both depths.
        for (bool nested : {false, true}) {
            json j = Valid();
            (nested ? j["ads"] : j)[name] = 1;
            try {
                Settings::Parse(j.dump(), "content/settings.json");
                // Unlike FAIL, this does not leave the test, so the remaining names and depths are
                // still tried.
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find(shown), std::string::npos) << what;
                // Characters 36 to 47 of the key lie well past the 20 that the message is expected
                // to show.
                EXPECT_EQ(what.find(kKey.substr(36, 12)), std::string::npos) << what;
                EXPECT_EQ(what.find('\x1b'), std::string::npos) << what;
                // Bounds the whole message. The file name, the phrase and the longer expected
                // start already take 65 characters at the top level.
                EXPECT_LT(what.size(), 120u) << what;
            }
        }
    }
}

TEST(Settings, BrokenJsonSaysWhereButNotWhat) {
    // The parser's own message quotes what it read; here that would be the key.
    std::vector<std::string> texts = {
        R"({"sdk_key": ")" + kKey,                           // unterminated text
        R"({"sdk_key": ")" + kKey + R"(" "ad_units": {}})",  // missing comma after the key
        R"({"sdk_key": )" + kKey + "}",                      // the key without quotes
    };
    for (const std::string& t : texts) {
        try {
            Settings::Parse(t, "content/settings.json");
            FAIL() << t;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("content/settings.json: not valid JSON near line 1"), std::string::npos)
                << what;
            for (size_t i = 0; i + 12 <= kKey.size(); i += 6)
                EXPECT_EQ(what.find(kKey.substr(i, 12)), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace velmora
