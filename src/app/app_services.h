#pragma once
// The services of one launch of the game, assembled in one place for the app and for the tests' worlds,
// so that a service added to the game cannot be missing from a test world. What every launch makes the
// same way is made here: the preference store and the file system in the data folder, and the seeded
// random generator. The rest is the caller's pick: the log, the clock, drawing, sound and the world
// outside the game (simulated on the desktop, recording doubles in tests). Each of those is a reference
// without a default, so a launch that leaves one out does not compile.
//
//   LaunchServices launch({.dataDir = dir, .seed = 7, .log = log, .clock = clock, .culture = culture,
//                          .renderer = &renderer, .audio = audio, .outside = PartsOf(simulatedOutside)});
//   Engine engine(launch.services(), registry, assets, contentDir);
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/object/services.h"

namespace velmora {

class SimulatedOutside;
class Translations;

// The world outside the game: the web, the device and its Android side, the ad and push SDKs, and the
// settings they were made from.
struct OutsideParts {
    WebClient& web;
    Device& device;
    AndroidBridge& android;
    AdSdk& ads;
    PushSdk& push;
    const Settings& settings;
};
OutsideParts PartsOf(SimulatedOutside& outside);

struct LaunchParts {
    std::filesystem::path dataDir;  // holds prefs.json and the game's own files
    uint64_t seed = 0;              // of the game's shared random generator
    Log& log;
    Clock& clock;
    const Culture& culture;
    Renderer* renderer;  // nullptr: nothing is drawn
    AudioDevice& audio;
    OutsideParts outside;
    // The PO files (content/lang); empty: English only, until a catalogue is given directly.
    std::filesystem::path languageDir = {};
};

class LaunchServices {
  public:
    // Loads the preference store (a damaged file is set aside and logged).
    explicit LaunchServices(const LaunchParts& parts);
    ~LaunchServices();
    LaunchServices(const LaunchServices&) = delete;
    LaunchServices& operator=(const LaunchServices&) = delete;

    // Every field set (the renderer may be nullptr).
    const Services& services() const { return services_; }
    PreferenceStore& prefs() { return *prefs_; }
    Random& random() { return *random_; }
    FileSystem& files() { return *files_; }
    Translations& translations() { return *translations_; }

  private:
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<FileSystem> files_;
    std::unique_ptr<Translations> translations_;
    Services services_;
};

}  // namespace velmora
