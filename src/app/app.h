#pragma once
// The app: the services picked for this run, the class registry, the asset catalog and the engine.
// Both front ends (the window and the headless driver) build one and step it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/class_registry.h"
#include "platform/os/input.h"
#include "platform/text/date_time.h"

namespace velmora {

class Engine;
class LaunchServices;
class Log;
class PreferenceStore;
class FileSystem;
class Clock;
class ManualClock;
class Renderer;
class AudioDevice;
struct Settings;
class SimulatedOutside;

struct AppOptions {
    bool headless = false;
    std::filesystem::path script;
    std::string scene;  // start here instead of the intro
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    std::filesystem::path contentDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<DateTime> clock;
    std::string culture;
    std::filesystem::path logFile;
    bool offline = false;
    float fixedDt = 1.f / 60.f;
    bool showFps = false;
    // Headless runs draw only frames that are read (screenshots, screen captures) unless this is set.
    bool drawEveryFrame = false;
    // Every drawn frame is drawn whole instead of only where it changed.
    bool redrawAll = false;
    // --lang: the language of this run, one of Translations::Languages()' codes; stored nowhere.
    std::string language;
    // The system's language, asked only when neither --lang nor a stored choice says one. Empty: a
    // window reads the environment (LANG and the rest); a headless run is English.
    std::string systemLanguage;
};

class App {
  public:
    // Reads the settings and the preference store, registers the classes, loads the asset catalog.
    // Throws std::runtime_error with a clear message for bad settings or broken content manifests.
    App(const AppOptions& options, Renderer* renderer, AudioDevice* audio);
    ~App();

    // Loads the first scene (the intro, or --scene). Throws on broken content.
    void Boot();
    // One frame of dt real seconds; the device clock advances with it when it is a manual clock.
    void Step(float dt, const std::vector<PointerEvent>& pointer = {}, bool backReleased = false);
    // The app quits: the quit hooks run and the preference store is saved.
    void Shutdown();
    // Scripted runs: each frame ends once the work it started off the main thread (a picture being
    // written) is done, so that a script's timing does not depend on the machine's speed.
    void SetFramesWaitForBackgroundWork(bool on) { framesWaitForBackgroundWork_ = on; }

    Engine& engine() { return *engine_; }
    Log& log() { return *log_; }
    PreferenceStore& prefs();
    FileSystem& files();
    ManualClock* manualClock() { return manualClock_; }
    SimulatedOutside& outside() { return *outside_; }
    const AppOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    static const char* kFirstScene;

  private:
    void ChooseLanguage();
    AppOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SimulatedOutside> outside_;
    std::unique_ptr<LaunchServices> services_;
    ManualClock* manualClock_ = nullptr;
    ClassRegistry registry_;
    AssetCatalog assets_;
    std::unique_ptr<Engine> engine_;
    bool shutDown_ = false;
    bool framesWaitForBackgroundWork_ = false;
};

}  // namespace velmora
