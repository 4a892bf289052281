#include "app/app.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "app/app_services.h"
#include "app/game_classes.h"
#include "backends/network_web_client.h"
#include "backends/sim/desktop_pictures.h"
#include "backends/sim/network_watch.h"
#include "backends/sim/simulated_outside.h"
#include "platform/content/settings.h"
#include "platform/object/engine.h"
#include "platform/os/audio_device.h"
#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/sequences/off_thread.h"
#include "platform/storage/preference_store.h"
#include "platform/text/culture.h"
#include "platform/text/translations.h"
#include "platform/ui/engine_classes.h"
#include "platform/web/web_client.h"

namespace velmora {

namespace fs = std::filesystem;

const char* App::kFirstScene = "Intro";

namespace {
fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "velmora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "velmora";
    return fs::current_path() / "velmora-data";
}
}  // namespace

App::App(const AppOptions& options, Renderer* renderer, AudioDevice* audio) : options_(options) {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    // Made absolute once, here: the device's folders are formed from it, and a picture folder is only
    // taken for one when it is an absolute path.
    if (fs::path absolute = fs::absolute(dataDir_, ec); !ec) dataDir_ = absolute.lexically_normal();
    fs::create_directories(dataDir_, ec);
    if (ec)
        throw std::runtime_error("cannot create the data folder " + dataDir_.string() + ": " + ec.message());
    if (!options_.logFile.empty()) {
        log_ = Log::ToFile(options_.logFile);
        if (!log_) throw std::runtime_error("cannot write the log file " + options_.logFile.string());
    } else {
        log_ = std::make_unique<Log>();
    }
    if (options_.contentDir.empty()) options_.contentDir = VELMORA_DEFAULT_CONTENT_DIR;

    if (options_.clock || options_.headless) {
        auto manual = std::make_unique<ManualClock>(options_.clock ? *options_.clock : SystemClock().Now());
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    fs::path settingsFile =
        options_.settingsFile.empty() ? options_.contentDir / Settings::kDefaultFile : options_.settingsFile;
    Settings settings = Settings::Load(settingsFile);
    // A window keeps the pictures where the desktop keeps the user's; headless runs keep them in the data
    // folder, so that tests and scripts never write into a real pictures folder.
    settings.ExpandDataFolder(dataDir_.string(), options_.headless ? "" : DesktopPicturesFolder());
    std::string cultureName = options_.culture.empty() ? settings.culture : options_.culture;
    const Culture* culture = Culture::Find(cultureName);
    if (!culture) throw std::runtime_error("unknown culture \"" + cultureName + "\" (invariant or en-US)");
    // --offline: every request fails at once and nothing is sent; the device's network stays as it is, so
    // the game plays on.
    std::unique_ptr<WebClient> web;
    if (options_.offline)
        web = std::make_unique<OfflineWebClient>(settings.allowLoopbackHttp);
    else
        web = CreateNetworkWebClient(settings.allowLoopbackHttp);
    outside_ = std::make_unique<SimulatedOutside>(std::move(settings), log_.get(), std::move(web));
    // A window follows the computer's own network; a headless run is on a network until its script says not.
    if (!options_.headless) {
        auto watch = std::make_shared<NetworkWatch>();
        outside_->device.FollowNetwork([watch] { return watch->Reachable(); });
    }

    RegisterAllClasses(registry_);
    registry_.ResetStatics();
    assets_.LoadFrom(options_.contentDir);

    services_ = std::make_unique<LaunchServices>(LaunchParts{
        .dataDir = dataDir_,
        .seed = options_.seedGiven ? options_.seed : std::random_device{}(),
        .log = *log_,
        .clock = *clock_,
        .culture = *culture,
        .renderer = renderer,
        .audio = *audio,
        .outside = PartsOf(*outside_),
        .languageDir = options_.contentDir / "lang",
    });
    ChooseLanguage();
    engine_ = std::make_unique<Engine>(services_->services(), registry_, assets_, options_.contentDir);
    engine_->showFrameRate = options_.showFps;
    outside_->AttachEngine(engine_.get());
    InstallPointerDispatch(*engine_);
    engine_->SetDrawEveryFrame(!options_.headless || options_.drawEveryFrame);
}

App::~App() {
    if (!shutDown_ && engine_) Shutdown();
    if (outside_) outside_->AttachEngine(nullptr);
    engine_.reset();
}

// --lang for this run, else the player's stored choice, else the system's language (the browser's, or the
// environment's in a window); a headless run with neither is English, so every text drawn is the specified
// one. What is stored, logged and dumped is English in every language.
void App::ChooseLanguage() {
    std::string code = options_.language;
    if (code.empty()) code = Translations::Normalize(prefs().GetString(Translations::kLanguageKey));
    if (code.empty() && !options_.systemLanguage.empty())
        code = Translations::Normalize(options_.systemLanguage);
    if (code.empty() && !options_.headless)
        code = Translations::FromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                             std::getenv("LANG"));
    if (code.empty()) code = Translations::kEnglish;
    std::string error;
    if (!services_->translations().SetLanguage(code, &error)) {
        // A catalogue that cannot be read leaves the game in English, not without text.
        if (!options_.language.empty())
            throw std::runtime_error("--lang " + options_.language + ": " + error);
        log_->Write("Language: " + error);
    }
}

PreferenceStore& App::prefs() {
    return services_->prefs();
}

FileSystem& App::files() {
    return services_->files();
}

void App::Boot() {
    std::string first = options_.scene.empty() ? kFirstScene : options_.scene;
    if (!engine_->HasScene(first))
        throw std::runtime_error("no scene \"" + first + "\" in " +
                                 (options_.contentDir / "scenes").string());
    engine_->LoadSceneNow(first);
}

void App::Step(float dt, const std::vector<PointerEvent>& pointer, bool backReleased) {
    engine_->Step(dt, pointer, backReleased);
    if (framesWaitForBackgroundWork_) WorkerPool::Shared().WaitIdle();
    if (manualClock_) manualClock_->Advance(dt);
}

void App::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine_->Quit();
    prefs().Save();
}

}  // namespace velmora
