#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app_services.h"
#include "app/game_classes.h"
#include "platform/ui/engine_classes.h"

namespace velmora::testing {

namespace fs = std::filesystem;

ContentJson::ContentJson(const nlohmann::json& value) : text_(value.dump(2)) {}

TestWorld::TestWorld(TestWorldOptions options) : options_(std::move(options)) {
    RegisterAllClasses(registry);
    registry.ResetStatics();
    // A folder named by the test wins; otherwise scenes or animators given inline are written to a
    // scratch folder, and with neither the built-in content folder is used.
    if (!options_.contentDir.empty()) {
        contentDir_ = options_.contentDir;
    } else if (!options_.scenes.empty() || !options_.animators.empty()) {
        scratch_ = std::make_unique<TempDir>();
        contentDir_ = scratch_->path();
        fs::create_directories(contentDir_ / "scenes");
        fs::create_directories(contentDir_ / "animators");
        for (auto& [name, j] : options_.scenes)
            std::ofstream(contentDir_ / "scenes" / (name + ".json")) << j.text();
        for (auto& [name, j] : options_.animators)
            std::ofstream(contentDir_ / "animators" / (name + ".json")) << j.text();
    } else {
        contentDir_ = VELMORA_CONTENT_DIR;
    }
    if (fs::is_directory(contentDir_ / "art") || fs::is_directory(contentDir_ / "sounds"))
        assets.LoadFrom(contentDir_);
    for (auto& s : options_.sprites) assets.AddSprite(SpriteAsset{s, "test.png", 0, 0, 64, 64, 64, 64});
    for (auto& s : options_.sounds) assets.AddSound(SoundAsset{s, "sounds/" + s + ".wav"});
    log_ = std::make_unique<Log>();
    log_->SetKeepLines(true);
    log_->SetEcho(false);
    // Settings come from the built-in content folder even when the scenes come from elsewhere.
    settings = Settings::Load(fs::path(VELMORA_CONTENT_DIR) / Settings::kDefaultFile);
    settings.ExpandDataFolder(data.path().string());
    device.picturesFolder = settings.device.picturesFolder;
    device.galleryFolder = settings.device.galleryFolder;
    Start();
}

TestWorld::~TestWorld() {
    // The clients are detached before the engine is destroyed, so neither is left pointing at it.
    if (web) web->AttachEngine(nullptr);
    if (ads) ads->AttachEngine(nullptr);
    engine_.reset();
}

void TestWorld::Start() {
    // Each launch begins at the same fixed moment, so Relaunch also turns the clock back.
    clock = std::make_unique<ManualClock>(DateTime::FromParts(2026, 12, 23, 10, 0, 0));
    web = std::make_unique<RecordingWebClient>(settings.allowLoopbackHttp);
    // The recorders are new for each launch: calls kept before a Relaunch are gone, and so are
    // pointers a test took to them. The device, a plain member, keeps its state.
    android = std::make_unique<RecordingAndroidBridge>();
    ads = std::make_unique<RecordingAdSdk>();
    push = std::make_unique<RecordingPushSdk>();
    services_ = std::make_unique<LaunchServices>(LaunchParts{
        .dataDir = data.path(),
        .seed = options_.seed,
        .log = *log_,
        .clock = *clock,
        .culture = Culture::Invariant(),
        .renderer = options_.renderer ? options_.renderer : &renderer,
        .audio = audio,
        .outside = {*web, device, *android, *ads, *push, settings},
    });
    // These point into services_, so they must be taken again whenever it is rebuilt.
    prefs = &services_->prefs();
    random = &services_->random();
    files = &services_->files();
    engine_ = std::make_unique<Engine>(services_->services(), registry, assets, contentDir_);
    web->AttachEngine(engine_.get());
    ads->AttachEngine(engine_.get());
    InstallPointerDispatch(*engine_);
}

void TestWorld::BootIntroWithAds() {
    Load("Intro");
    Frames(2);
    // The event is only queued here; the frame that follows delivers it.
    ads->Fire(ads->sdkInitialized, SdkConfiguration{});
    Frames(1);
}

void TestWorld::Relaunch() {
    engine_->Quit();
    // Saved while the services still exist, so that the next launch can find the preferences in
    // the data folder. The engine is then released before the services it was built on, and
    // statics are reset as a new process would have them.
    prefs->Save();
    web->AttachEngine(nullptr);
    ads->AttachEngine(nullptr);
    engine_.reset();
    services_.reset();
    registry.ResetStatics();
    Start();
}

Engine& TestWorld::Load(const std::string& scene) {
    engine_->LoadSceneNow(scene);
    return *engine_;
}

void TestWorld::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        // The clock moves after the step, so the first frame still sees the starting time.
        engine_->Step(dt);
        clock->Advance(dt);
    }
}

int TestWorld::Seconds(float s, float dt) {
    int frames = 0;
    double t = 0;
    // Rounds up to whole frames: 1 second in steps of 0.25 takes 4 frames, and in steps of 0.3
    // also 4. The small margin keeps rounding in the sum from adding a frame. dt must be above
    // zero or the loop does not end.
    while (t + 1e-9 < s) {
        Frames(1, dt);
        t += dt;
        ++frames;
    }
    return frames;
}

GameObject& TestWorld::At(const std::string& path) {
    GameObject* o = engine_->FindAny(path);
    // Throws with the path, so a mistyped name fails the test clearly instead of giving back null.
    if (!o) throw std::runtime_error("no object at \"" + path + "\"");
    return *o;
}

// Matches a complete line, not a part of one.
bool TestWorld::LogHas(const std::string& line) const {
    for (auto& l : log_->Lines())
        if (l == line) return true;
    return false;
}

}  // namespace velmora::testing
