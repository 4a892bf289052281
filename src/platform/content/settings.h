#pragma once
// The settings of a build: the ad-mediation SDK key and ad units, the addresses the game opens or
// fetches, the web client's loopback switch, the culture, and the behaviour of the simulated ad network
// and device. Read from one JSON file (content/settings.json unless the app is given another), checked
// as a whole at start.
//
// A missing or malformed value is refused with a message naming the file and the key. The SDK key never
// appears in a message or in the log.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct AdUnitIds {
    std::string interstitial;
    std::string rewarded;
    std::string banner;
};

// The simulated ad network: how long things take (seconds of frame time, which runs on while the game's
// time is stopped) and the fill of each unit: the share of loads that find an ad (0: none, 1: every
// load), or, written {"fail_first": N}, the first N loads find none and every later one finds an ad.
struct AdSimulation {
    float initSeconds = 0.5f;
    float loadSeconds = 1.0f;
    float showSeconds = 3.0f;  // a full-screen ad stays this long before it is closed
    float fillInterstitial = 1.0f;
    float fillRewarded = 1.0f;
    float fillBanner = 1.0f;
    int failFirstInterstitial = 0;
    int failFirstRewarded = 0;
    int failFirstBanner = 0;
};

// The simulated device. The folders may hold "{data}", the app's data folder, and "{pictures}", the
// user's pictures folder in a window (headless runs: "{data}/device/Pictures", so that tests and scripts
// never write into a real pictures folder).
struct DeviceSimulation {
    std::string platform = "other";  // "android" or "other"
    std::string picturesFolder = "{data}/device/Pictures";
    std::string galleryFolder = "{data}/device/DCIM/";  // empty: the device reports no gallery folder
    std::string storagePermission = "granted";  // "granted", "denied" or "ask" (granted once requested)
};

struct Settings {
    static constexpr const char* kDefaultFile = "settings.json";  // in the content folder
    static constexpr size_t kMaxOfferWallUrls = 16;

    std::string sdkKey;  // 86 letters and digits; never logged
    AdUnitIds adUnits;
    std::string privacyPolicyUrl;
    std::string storeUrl;
    std::string remoteDocumentUrl;
    bool allowLoopbackHttp = false;
    std::string culture = "invariant";
    // Seconds of play (the game's time) that must pass after an interstitial before the next one shows
    // (`ads.interstitial_min_seconds`); 0 shows every one asked for.
    float interstitialMinSeconds = 90;
    // The store addresses of the games on the offer wall, one per tile in order (`offer_wall_urls`); a
    // tile without one shows as disabled.
    std::vector<std::string> offerWallUrls;
    AdSimulation ads;
    DeviceSimulation device;

    // Reads and checks a settings file. Throws std::runtime_error naming the file and the key.
    static Settings Load(const std::filesystem::path& file);
    // The same for text already read; `shownName` names the file in messages.
    static Settings Parse(std::string_view text, const std::string& shownName);

    // Replaces "{data}" in the device's folders with the data folder, and "{pictures}" with the pictures
    // folder (when empty: "{data}/device/Pictures").
    void ExpandDataFolder(const std::string& dataFolder, const std::string& picturesFolder = "");
};

}  // namespace velmora
