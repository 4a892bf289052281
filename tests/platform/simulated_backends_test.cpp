// The simulated device, Android side, ad network and push service of desktop runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_services.h"
#include "backends/sim/simulated_outside.h"
#include "platform/services.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct SimFixture : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Empty", nlohmann::json::parse(R"({"objects": []})")}}}};
    Settings settings = world.settings;
    void SetUp() override { world.Load("Empty"); }
};

// --- device ---

TEST_F(SimFixture, DeviceTakesItsFactsFromTheSettingsAndCreatesItsFolders) {
    settings.device.platform = "android";
    settings.device.storagePermission = "denied";
    SimulatedDevice device(settings.device, world.log_.get());
    EXPECT_TRUE(device.IsAndroid());
    EXPECT_EQ(device.StorageAccess(), StoragePermission::Denied);
    EXPECT_EQ(device.PicturesFolder(), world.data.path().string() + "/device/Pictures");
    EXPECT_TRUE(fs::is_directory(device.PicturesFolder()));
    EXPECT_TRUE(fs::is_directory(device.GalleryFolder()));
    EXPECT_TRUE(device.HasNetwork());
    device.SetNetwork(false);
    EXPECT_EQ(device.Reachability(), NetworkReachability::NotReachable);
    device.SetNetwork(true);
    EXPECT_EQ(device.Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(SimFixture, OpeningAnAddressOnlyLogsIt) {
    SimulatedDevice device(settings.device, world.log_.get());
    fs::path marker = world.data.path() / "ran";
    // Shell syntax in an address stays text: nothing runs, and the log keeps one line.
    std::string nasty = "https://x.example/\"; touch " + marker.string() + "; echo \"\nsecond line";
    device.OpenUrl("https://store.velmora.example/app");
    device.OpenUrl(nasty);
    EXPECT_TRUE(world.LogHas("[sim] device: open https://store.velmora.example/app"));
    EXPECT_TRUE(world.LogHas("[sim] device: open https://x.example/\"; touch " + marker.string() +
                             "; echo \"?second line"));
    EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{"https://store.velmora.example/app", nasty}));
    EXPECT_FALSE(fs::exists(marker));
    device.Vibrate();
    EXPECT_EQ(device.vibrations(), 1);
}

// --- Android side ---

TEST_F(SimFixture, OffAndroidTheJavaCallsFailAndThePermissionRequestDoesNothing) {
    SimulatedDevice device(settings.device, world.log_.get());  // platform "other"
    SimulatedAndroidBridge bridge(device, world.log_.get());
    EXPECT_THROW(bridge.CurrentActivity(), AndroidUnavailable);
    EXPECT_THROW(bridge.CreateUtilsInstance(), AndroidUnavailable);
    EXPECT_THROW(bridge.PublicPicturesDirectory(), AndroidUnavailable);
    EXPECT_THROW(bridge.Share(ShareIntent{}), AndroidUnavailable);
    bridge.RequestPermission(AndroidBridge::kWriteExternalStorage);
    EXPECT_TRUE(bridge.permissionRequests().empty());
}

TEST_F(SimFixture, OnAndroidTheGalleryIsAskedAndRefreshedOnTheUiThreadLater) {
    settings.device.platform = "android";
    settings.device.storagePermission = "ask";
    SimulatedDevice device(settings.device, world.log_.get());
    SimulatedAndroidBridge bridge(device, world.log_.get());
    bridge.AttachEngine(&world.engine());

    JavaRef activity = bridge.CurrentActivity();
    JavaRef utils = bridge.CreateUtilsInstance();
    EXPECT_THROW(bridge.ReturnGalleryFolder(utils), AndroidFailure);  // no context yet
    bridge.SetContext(utils, activity);
    EXPECT_EQ(bridge.ReturnGalleryFolder(utils), std::optional<std::string>(device.GalleryFolder()));
    EXPECT_EQ(bridge.PublicPicturesDirectory(), device.PicturesFolder());

    // RefreshGallery belongs to the UI thread; the caller goes on at once.
    EXPECT_THROW(bridge.RefreshGallery(utils, "/x.png"), AndroidFailure);
    bridge.RunOnUiThread(activity, [&bridge, utils] { bridge.RefreshGallery(utils, "/pics/a.png"); });
    bridge.RunOnUiThread(activity, [] { throw AndroidFailure("scan failed"); });
    EXPECT_TRUE(bridge.refreshedPaths().empty());
    world.Frames(1);
    EXPECT_EQ(bridge.refreshedPaths(), std::vector<std::string>{"/pics/a.png"});
    EXPECT_TRUE(world.LogHas("[sim] android: gallery refresh /pics/a.png"));
    EXPECT_TRUE(world.LogHas("[sim] android: UI thread: scan failed"));

    EXPECT_FALSE(bridge.HasPermission(AndroidBridge::kWriteExternalStorage));
    bridge.RequestPermission(AndroidBridge::kWriteExternalStorage);
    EXPECT_TRUE(bridge.HasPermission(AndroidBridge::kWriteExternalStorage));

    bridge.Share(ShareIntent{"file:///pics/a.png", "Check out my new design!", "VELMORA", "image/png",
                             "SHARE IMAGE USING:"});
    ASSERT_EQ(bridge.shares().size(), 1u);
    EXPECT_TRUE(world.LogHas(
        "[sim] android: share chooser \"SHARE IMAGE USING:\" for file:///pics/a.png (image/png)"));
    bridge.AttachEngine(nullptr);
}

TEST_F(SimFixture, ARefusedPermissionStaysRefused) {
    settings.device.platform = "android";
    settings.device.storagePermission = "denied";
    SimulatedDevice device(settings.device, world.log_.get());
    SimulatedAndroidBridge bridge(device, world.log_.get());
    bridge.RequestPermission(AndroidBridge::kWriteExternalStorage);
    EXPECT_EQ(device.StorageAccess(), StoragePermission::Denied);
}

// --- ad network ---

struct AdsFixture : SimFixture {
    SimulatedDevice device{settings.device, world.log_.get()};
    std::unique_ptr<SimulatedAdSdk> sdk;
    std::vector<std::string> events;

    void Make() {
        sdk = std::make_unique<SimulatedAdSdk>(settings, &device, world.log_.get());
        sdk->AttachEngine(&world.engine());
        auto note = [this](std::string name) {
            return [this, name](const std::string&, const auto&...) { events.push_back(name); };
        };
        sdk->sdkInitialized.Subscribe([this](const SdkConfiguration& c) {
            events.push_back(c.isSuccessfullyInitialized ? "init" : "init-bad-key");
        });
        sdk->interstitial.loaded.Subscribe(note("i.loaded"));
        sdk->interstitial.loadFailed.Subscribe([this](const std::string&, const AdErrorInfo& e) {
            events.push_back("i.loadFailed " + std::to_string(e.code));
        });
        sdk->interstitial.displayed.Subscribe(note("i.displayed"));
        sdk->interstitial.hidden.Subscribe(note("i.hidden"));
        sdk->interstitial.displayFailed.Subscribe(note("i.displayFailed"));
        sdk->rewarded.loaded.Subscribe(note("r.loaded"));
        sdk->rewarded.displayed.Subscribe(note("r.displayed"));
        sdk->rewarded.revenuePaid.Subscribe(note("r.revenuePaid"));
        sdk->rewarded.receivedReward.Subscribe(note("r.receivedReward"));
        sdk->rewarded.hidden.Subscribe(note("r.hidden"));
        sdk->banner.loaded.Subscribe(note("b.loaded"));
        sdk->banner.loadFailed.Subscribe(note("b.loadFailed"));
    }
    void Start() {
        sdk->SetSdkKey(settings.sdkKey);
        sdk->InitializeSdk();
        world.Seconds(settings.ads.initSeconds + 0.1f);
        ASSERT_TRUE(sdk->initialized());
        events.clear();
    }
    void TearDown() override {
        if (sdk) sdk->AttachEngine(nullptr);
    }
};

TEST_F(AdsFixture, InitialisationAndLoadsTakeTheirLatencyInFrameTimeEvenWhileGameTimeStands) {
    settings.ads.initSeconds = 0.5f;
    settings.ads.loadSeconds = 1.0f;
    Make();
    world.engine().time().timeScale = 0;  // the game's time stops while offline; the SDK's does not
    sdk->SetSdkKey(settings.sdkKey);
    sdk->InitializeSdk();
    world.Seconds(0.45f);
    EXPECT_TRUE(events.empty());
    world.Seconds(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    EXPECT_TRUE(world.LogHas("[sim] ads: SDK initialised"));

    sdk->LoadInterstitial(settings.adUnits.interstitial);
    world.Seconds(0.95f);
    EXPECT_FALSE(sdk->IsInterstitialReady(settings.adUnits.interstitial));
    world.Seconds(0.1f);
    EXPECT_TRUE(sdk->IsInterstitialReady(settings.adUnits.interstitial));
    EXPECT_EQ(events.back(), "i.loaded");
}

TEST_F(AdsFixture, AShownRewardedAdDeliversItsEventsInOrder) {
    Make();
    Start();
    const std::string& unit = settings.adUnits.rewarded;
    sdk->LoadRewardedAd(unit);
    sdk->LoadRewardedAd(unit);  // one load at a time
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(sdk->loadsStarted(), 1);
    ASSERT_TRUE(sdk->IsRewardedAdReady(unit));
    sdk->ShowRewardedAd(unit, "", "");
    EXPECT_FALSE(sdk->IsRewardedAdReady(unit));
    world.Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"r.loaded", "r.displayed", "r.revenuePaid"}));
    world.Seconds(settings.ads.showSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"r.loaded", "r.displayed", "r.revenuePaid",
                                                "r.receivedReward", "r.hidden"}));
    EXPECT_EQ(sdk->rewardedShows(), 1);
    EXPECT_TRUE(world.LogHas("[sim] ads: showing rewarded"));
}

TEST_F(AdsFixture, FillIsSpreadEvenlyAndNoNetworkFindsNothing) {
    settings.ads.fillInterstitial = 0.5f;
    Make();
    Start();
    const std::string& unit = settings.adUnits.interstitial;
    auto loadOnce = [&] {
        sdk->LoadInterstitial(unit);
        world.Seconds(settings.ads.loadSeconds + 0.1f);
        if (sdk->IsInterstitialReady(unit)) {
            sdk->ShowInterstitial(unit, "", "");
            world.Seconds(settings.ads.showSeconds + 0.1f);
        }
    };
    for (int i = 0; i < 4; ++i) loadOnce();
    EXPECT_EQ(events, (std::vector<std::string>{"i.loaded", "i.displayed", "i.hidden", "i.loadFailed 204",
                                                "i.loaded", "i.displayed", "i.hidden", "i.loadFailed 204"}));
    events.clear();
    device.SetNetwork(false);
    loadOnce();
    EXPECT_EQ(events, std::vector<std::string>{"i.loadFailed -1009"});
}

TEST_F(AdsFixture, ShowingWithoutAReadyAdFailsToDisplay) {
    Make();
    Start();
    sdk->ShowInterstitial(settings.adUnits.interstitial, "", "");
    world.Frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"i.displayFailed"});
    EXPECT_EQ(sdk->interstitialShows(), 0);
}

TEST_F(AdsFixture, LoadsBeforeTheStartOrForAnotherUnitFail) {
    Make();
    sdk->LoadInterstitial(settings.adUnits.interstitial);
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"i.loadFailed -1"});
    Start();
    sdk->LoadInterstitial(settings.adUnits.rewarded);
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"i.loadFailed -5200"});
}

TEST_F(AdsFixture, ABannerShownBeforeItIsCreatedStaysHidden) {
    Make();
    Start();
    const std::string& unit = settings.adUnits.banner;
    sdk->ShowBanner(unit);
    EXPECT_TRUE(world.LogHas("[sim] ads: banner shown before it was created"));
    sdk->CreateBanner(unit, BannerPosition::TopCenter);
    sdk->SetBannerBackgroundColor(unit, Color{1, 1, 1, 1});
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"b.loaded"});
    EXPECT_TRUE(sdk->bannerCreated());
    EXPECT_FALSE(sdk->bannerVisible());
    EXPECT_EQ(sdk->bannerColor(), (Color{1, 1, 1, 1}));
    sdk->ShowBanner(unit);
    EXPECT_TRUE(sdk->bannerVisible());
    EXPECT_EQ(sdk->bannerPosition(), BannerPosition::TopCenter);
}

TEST_F(AdsFixture, AFailingHandlerCostsOnlyItsOwnEvent) {
    Make();
    sdk->sdkInitialized.Subscribe([](const SdkConfiguration&) { throw std::runtime_error("handler broke"); });
    Start();
    sdk->LoadInterstitial(settings.adUnits.interstitial);
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"i.loaded"});
    EXPECT_TRUE(world.LogHas("Failure in event: handler broke"));
}

TEST_F(AdsFixture, TheKeyIsNeverLogged) {
    Make();
    sdk->SetSdkKey("not-a-valid-key");
    sdk->InitializeSdk();
    world.Seconds(settings.ads.initSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"init-bad-key"});
    for (const std::string& l : world.logLines())
        EXPECT_EQ(l.find("not-a-valid-key"), std::string::npos) << l;
}

// --- push and the bundle ---

TEST_F(SimFixture, TheBundleFillsTheServicesAndPushRecordsItsAppId) {
    SimulatedOutside outside(settings, world.log_.get(), nullptr);
    NullAudioDevice audio;
    LaunchServices launch({.dataDir = world.data.path() / "bundle",
                           .log = *world.log_,
                           .clock = *world.clock,
                           .culture = Culture::Invariant(),
                           .renderer = nullptr,
                           .audio = audio,
                           .outside = PartsOf(outside)});
    const Services& s = launch.services();
    EXPECT_EQ(s.device, &outside.device);
    EXPECT_EQ(s.android, &outside.android);
    EXPECT_EQ(s.ads, &outside.ads);
    EXPECT_EQ(s.settings, &outside.settings);
    ASSERT_NE(s.web, nullptr);
    auto req = s.web->Get(settings.remoteDocumentUrl);
    EXPECT_TRUE(req->done);  // no real web client given: offline
    EXPECT_EQ(req->error, OfflineWebClient::kError);
    s.push->Initialize("app\nid");
    EXPECT_EQ(outside.push.appIds(), std::vector<std::string>{"app\nid"});
    EXPECT_TRUE(world.LogHas("[sim] push: initialised with app id \"app?id\""));
}

}  // namespace
}  // namespace velmora
