#pragma once
// A whole engine for tests: every class registered, null drawing and sound, a log that keeps its lines,
// a preference store and data folder in a fresh temporary folder, a manual clock, a seeded generator.
// Frames are stepped by hand; nothing sleeps.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/content/settings.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/audio_device.h"
#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/os/random.h"
#include "platform/os/renderer.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preference_store.h"
#include "platform/text/culture.h"
#include "support/recording_ad_sdk.h"
#include "support/recording_android_bridge.h"
#include "support/recording_device.h"
#include "support/recording_push_sdk.h"
#include "support/recording_web_client.h"
#include "support/temp_dir.h"

namespace velmora {
class LaunchServices;
}

namespace velmora::testing {

// A scene or controller handed to a test world, kept as its text: this header then needs only the JSON
// library's declarations, and the test units that build no JSON never parse the library.
class ContentJson {
  public:
    ContentJson() = default;
    ContentJson(const nlohmann::json& value);  // implicit: options are written {{"Name", SceneJson()}}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

struct TestWorldOptions {
    // Content folder; empty: the game's own content.
    std::filesystem::path contentDir;
    // Scenes written into a scratch content folder (name -> scene JSON); used when contentDir is empty.
    std::map<std::string, ContentJson> scenes;
    // Shared animator controllers for the scratch content folder (name -> controller JSON).
    std::map<std::string, ContentJson> animators;
    // Sprites and sounds known to the scratch content (no pixels needed).
    std::vector<std::string> sprites;
    std::vector<std::string> sounds;
    uint64_t seed = 1;
    // Drawing goes here instead of the null renderer (a capturing renderer, say); not owned.
    Renderer* renderer = nullptr;
};

class TestWorld {
  public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();

    Engine& engine() { return *engine_; }
    // Loads a scene at once (as at start-up) and returns the engine.
    Engine& Load(const std::string& scene);
    // Runs frames of dt real seconds.
    void Frames(int n, float dt = 1.f / 60.f);
    // Runs frames until at least s seconds of frame time have passed; returns the frames run.
    int Seconds(float s, float dt = 1.f / 60.f);
    // Object by path (reaches inactive objects); fails the test when missing.
    GameObject& At(const std::string& path);
    bool LogHas(const std::string& line) const;
    std::vector<std::string> logLines() const { return log_->Lines(); }

    // Starts the engine afresh on the same data folder, as a second launch would.
    void Relaunch();
    // The game's first scene ("Intro") loaded and its ad SDK reported started, as the shipped scenes find
    // the ads manager when they load after it.
    void BootIntroWithAds();

    TempDir data;
    std::unique_ptr<Log> log_;
    // Made afresh for every launch, as the game makes them (see app/app_services.h).
    PreferenceStore* prefs = nullptr;
    Random* random = nullptr;
    FileSystem* files = nullptr;
    std::unique_ptr<ManualClock> clock;
    NullRenderer renderer;
    NullAudioDevice audio;
    ClassRegistry registry;
    AssetCatalog assets;
    // The game's settings file, with "{data}" in the device's folders set to the data folder.
    Settings settings;
    // The outside world, as recording doubles. The device stays across Relaunch; the web client, the
    // Android side and the SDKs are fresh for every launch, as in a new process.
    RecordingDevice device;
    std::unique_ptr<RecordingWebClient> web;
    std::unique_ptr<RecordingAndroidBridge> android;
    std::unique_ptr<RecordingAdSdk> ads;
    std::unique_ptr<RecordingPushSdk> push;

  private:
    void Start();
    TestWorldOptions options_;
    std::unique_ptr<TempDir> scratch_;
    std::filesystem::path contentDir_;
    std::unique_ptr<LaunchServices> services_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace velmora::testing
