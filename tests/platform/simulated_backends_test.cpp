// The simulated device, Android side, ad network and push service of desktop runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/app_services.h"
#include "backends/sim/simulated_outside.h"
#include "platform/object/services.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Runs the simulated device, Android bridge, ad SDK and push service inside a test world that
// supplies the log, the data folder and the engine. SimFixture loads an empty scene and holds
// settings that a test edits before it builds the object under test. AdsFixture adds the ad SDK,
// whose order is Make, then Start, then loads and shows; its events are collected as short
// strings. Latencies pass only while a test advances the world by seconds or frames. Results are
// read from the objects, the collected events and the log lines.
struct SimFixture : ::testing::Test {
    // A single scene without objects is enough: the tests need a running engine but no content.
    testing::TestWorld world{{.scenes = {{"Empty", nlohmann::json::parse(R"({"objects": []})")}}}};
    // A copy, so edits leave the world's own settings alone. It must be declared after world,
    // because members are initialised in declaration order.
    Settings settings = world.settings;
    void SetUp() override { world.Load("Empty"); }
};

// --- device ---

TEST_F(SimFixture, DeviceTakesItsFactsFromTheSettingsAndCreatesItsFolders) {
    settings.device.platform = "android";
    settings.device.storagePermission = "denied";
    // Built after the two edits above, since the device takes its platform and permission from the
    // settings handed to it here.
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

TEST_F(SimFixture, TheNetworkFollowsItsSourceUntilItIsSwitchedByHand) {
    SimulatedDevice device(settings.device, world.log_.get());
    bool up = false;
    // The source captures the local flag by reference. When the flag turns true, HasNetwork
    // follows without a second FollowNetwork call, so the source is asked again rather than
    // remembered.
    device.FollowNetwork([&] { return up; });
    EXPECT_FALSE(device.HasNetwork());
    up = true;
    EXPECT_TRUE(device.HasNetwork());
    device.SetNetwork(false);  // the driver's "net off" wins over the computer's own network
    EXPECT_FALSE(device.HasNetwork());
    // The source now says down, so the true result below can only come from the switch made by
    // hand.
    up = false;
    device.SetNetwork(true);
    EXPECT_TRUE(device.HasNetwork());
}

// Addresses reach the device from settings, content and the remote document. Only a well-formed http or
// https address goes on to the browser, as one argument; the rest is refused with one log line.
TEST_F(SimFixture, OnlyAWellFormedWebAddressIsOpened) {
    SimulatedDevice device(settings.device, world.log_.get());
    std::vector<std::string> handed;
    // Takes the browser's place and records what it is handed, so nothing is opened on the
    // computer running the test. Returning true reports success.
    device.SetBrowser([&](const std::string& url, std::string*) {
        handed.push_back(url);
        return true;
    });
    // The third address has a scheme and host in mixed case and a port. It must be accepted, and
    // the comparison below expects it back unchanged, not lowercased.
    const std::vector<std::string> accepted = {
        "https://store.velmora.example/app",
        "http://games.velmora.example/promo?from=velmora&x=%20y#top",
        "HTTPS://Store.Velmora.example:8443/app/",
    };
    // Covers other schemes, leading dashes and spaces, a line break, quotes, a user part,
    // excessive length, a missing or dash-led host, bytes outside ASCII and the empty string.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "-https://store.velmora.example/",
        "--help",
        "https://store.velmora.example/a b",
        " https://store.velmora.example/",
        "https://store.velmora.example/\nsecond line",
        "https://store.velmora.example/\"; touch /tmp/velmora-opened; echo \"",
        "https://store.velmora.example@elsewhere.example/",
        "https://store.velmora.example/" + std::string(10 * 1024, 'a'),
        "https://-store.velmora.example/",
        "https:///app",
        "ftp://store.velmora.example/",
        "intent://store.velmora.example/#Intent;scheme=https;end",
        "https://store.velmora.example/\xc3\xa9",
        "",
    };
    for (auto& url : accepted) device.OpenUrl(url);
    for (auto& url : refused) device.OpenUrl(url);
    // Compares contents and order, so a refused address that got through or an accepted one that
    // was altered both fail here.
    EXPECT_EQ(handed, accepted);
    EXPECT_EQ(device.openedUrls(), accepted);
    int refusals = 0;
    // Goes through the whole log, not just the refusals. The address with a line break must not
    // split a line, and the one with more than 10,000 characters must be cut to stay below 400.
    for (auto& line : world.logLines()) {
        refusals += line.rfind("[sim] device: refused to open ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_LT(line.size(), 400u) << line;
    }
    // Sixteen refused addresses must give exactly sixteen refusal lines, the empty address
    // included.
    EXPECT_EQ(refusals, static_cast<int>(refused.size()));
    // One refused address closes a quote and adds a touch command; this file would appear if a
    // shell ever ran that text.
    EXPECT_FALSE(fs::exists("/tmp/velmora-opened"));
}

TEST_F(SimFixture, HeadlessAnOpenedAddressIsOnlyLoggedAndVibrationToo) {
    SimulatedDevice device(settings.device, world.log_.get());
    // No browser was set on this device, so the call has nothing to hand the address to and leaves
    // a log line.
    device.OpenUrl("https://store.velmora.example/app");
    EXPECT_TRUE(world.LogHas("[sim] device: open https://store.velmora.example/app"));
    device.Vibrate();
    EXPECT_EQ(device.vibrations(), 1);
}

// --- Android side ---

TEST_F(SimFixture, OffAndroidTheJavaCallsFailAndThePermissionRequestDoesNothing) {
    settings.device.platform = "other";
    SimulatedDevice device(settings.device, world.log_.get());
    SimulatedAndroidBridge bridge(device, world.log_.get());
    EXPECT_THROW(bridge.CurrentActivity(), AndroidUnavailable);
    EXPECT_THROW(bridge.CreateUtilsInstance(), AndroidUnavailable);
    EXPECT_THROW(bridge.PublicPicturesDirectory(), AndroidUnavailable);
    EXPECT_THROW(bridge.Share(ShareIntent{}), AndroidUnavailable);
    // Unlike the calls above, this one must not throw off Android; it returns without recording a
    // request.
    bridge.RequestPermission(AndroidBridge::kWriteExternalStorage);
    EXPECT_TRUE(bridge.permissionRequests().empty());
}

// Follows the order the bridge demands: fetch the activity and the utils object, set the context,
// then use the gallery. Calls made too early or on the wrong thread throw AndroidFailure, whereas
// AndroidUnavailable is for the wrong platform.
TEST_F(SimFixture, OnAndroidTheGalleryIsAskedAndRefreshedOnTheUiThreadLater) {
    settings.device.platform = "android";
    settings.device.storagePermission = "ask";
    SimulatedDevice device(settings.device, world.log_.get());
    SimulatedAndroidBridge bridge(device, world.log_.get());

    JavaRef activity = bridge.CurrentActivity();
    JavaRef utils = bridge.CreateUtilsInstance();
    EXPECT_THROW(bridge.ReturnGalleryFolder(utils), AndroidFailure);  // no context yet
    bridge.SetContext(utils, activity);
    EXPECT_EQ(bridge.ReturnGalleryFolder(utils), std::optional<std::string>(device.GalleryFolder()));
    EXPECT_EQ(bridge.PublicPicturesDirectory(), device.PicturesFolder());

    // RefreshGallery belongs to the UI thread.
    EXPECT_THROW(bridge.RefreshGallery(utils, "/x.png"), AndroidFailure);
    // The job runs later on another thread, so it holds its own copy of utils. The bridge is
    // captured by reference and has to outlive the job.
    bridge.RunOnUiThread(activity, [&bridge, utils] { bridge.RefreshGallery(utils, "/pics/a.png"); });
    // An exception inside a job must not escape the UI thread; it ends as the log line checked
    // below.
    bridge.RunOnUiThread(activity, [] { throw AndroidFailure("scan failed"); });
    // Waits for both jobs. Without it the checks on paths and log lines could run before the jobs
    // have.
    bridge.WaitForUiThread();
    // Holds one path only: the refused call with /x.png left no trace.
    EXPECT_EQ(bridge.refreshedPaths(), std::vector<std::string>{"/pics/a.png"});
    EXPECT_TRUE(world.LogHas("[sim] android: gallery refresh /pics/a.png"));
    EXPECT_TRUE(world.LogHas("[sim] android: UI thread: scan failed"));

    // With the setting "ask" the permission is missing at first, and the request grants it.
    EXPECT_FALSE(bridge.HasPermission(AndroidBridge::kWriteExternalStorage));
    bridge.RequestPermission(AndroidBridge::kWriteExternalStorage);
    EXPECT_TRUE(bridge.HasPermission(AndroidBridge::kWriteExternalStorage));

    bridge.Share(ShareIntent{.streamUri = "file:///pics/a.png",
                             .text = "Check out my new design!",
                             .subject = "VELMORA",
                             .mimeType = "image/png",
                             .chooserTitle = "SHARE IMAGE USING:"});
    ASSERT_EQ(bridge.shares().size(), 1u);
    EXPECT_TRUE(world.LogHas(
        "[sim] android: share chooser \"SHARE IMAGE USING:\" for file:///pics/a.png (image/png)"));
}

TEST_F(SimFixture, ARefusedPermissionStaysRefused) {
    settings.device.platform = "android";
    settings.device.storagePermission = "denied";
    SimulatedDevice device(settings.device, world.log_.get());
    SimulatedAndroidBridge bridge(device, world.log_.get());
    // With "denied" the same request that succeeds under "ask" changes nothing.
    bridge.RequestPermission(AndroidBridge::kWriteExternalStorage);
    EXPECT_EQ(device.StorageAccess(), StoragePermission::Denied);
}

// --- ad network ---

struct AdsFixture : SimFixture {
    // Initialised before SetUp loads the scene, so it relies on what the base fixture's members
    // have from their construction, such as the log.
    SimulatedDevice device{settings.device, world.log_.get()};
    // Held by pointer because it does not exist until Make, and because a test may call Make again
    // to get an SDK that has not started.
    std::unique_ptr<SimulatedAdSdk> sdk;
    // Event names in the order of arrival, prefixed i, r or b for interstitial, rewarded and
    // banner.
    std::vector<std::string> events;

    // Builds the SDK, connects it to the engine and subscribes the recorders, but does not
    // initialise it. Tests that check behaviour before the start stop here; the others go on to
    // Start.
    void Make() {
        sdk = std::make_unique<SimulatedAdSdk>(settings, &device, world.log_.get());
        sdk->AttachEngine(&world.engine());
        // Makes a handler that records a fixed name. The trailing parameter pack lets one lambda
        // fit events with different arguments after the first string. The name is copied because
        // the handler outlives this call.
        auto note = [this](std::string name) {
            return [this, name](const std::string&, const auto&...) { events.push_back(name); };
        };
        sdk->sdkInitialized.Subscribe([this](const SdkConfiguration& c) {
            events.push_back(c.isSuccessfullyInitialized ? "init" : "init-bad-key");
        });
        sdk->interstitial.loaded.Subscribe(note("i.loaded"));
        // Adds the error code to the name, which lets tests tell the causes of a failed load
        // apart, as in "i.loadFailed 204".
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
    // Brings the SDK to its initialised state. The wait is derived from the settings plus a 0.1
    // second margin, so it follows a test's own latency, and the record is cleared so that
    // expected lists begin after the init event.
    void Start() {
        sdk->SetSdkKey(settings.sdkKey);
        sdk->InitializeSdk();
        world.Seconds(settings.ads.initSeconds + 0.1f);
        ASSERT_TRUE(sdk->initialized());
        events.clear();
    }
    // Disconnects the SDK from the engine while both still exist. The check covers a test that
    // never called Make. The banner test also calls this by hand before it builds a second SDK.
    void TearDown() override {
        if (sdk) sdk->AttachEngine(nullptr);
    }
};

TEST_F(AdsFixture, InitialisationAndLoadsTakeTheirLatencyInFrameTimeEvenWhileGameTimeStands) {
    // Set before Make so that the SDK is built with them, and fixed here because the waits below
    // are worked out from these two numbers.
    settings.ads.initSeconds = 0.5f;
    settings.ads.loadSeconds = 1.0f;
    Make();
    world.engine().time().timeScale = 0;  // the game's time stops while offline; the SDK's does not
    sdk->SetSdkKey(settings.sdkKey);
    sdk->InitializeSdk();
    // Just short of the 0.5 second latency, so nothing may have arrived; the next 0.1 brings the
    // total to 0.55 and the event is due.
    world.Seconds(0.45f);
    EXPECT_TRUE(events.empty());
    world.Seconds(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    EXPECT_TRUE(world.LogHas("[sim] ads: OnSdkInitializedEvent (initialised)"));

    sdk->LoadInterstitial(settings.adUnits.interstitial);
    // The same bracket around one second: not ready after 0.95, ready after 1.05.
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
    // Two calls but one load: the second was ignored, and the log has a line saying so.
    EXPECT_EQ(sdk->loadsStarted(), 1);
    ASSERT_TRUE(sdk->IsRewardedAdReady(unit));
    sdk->ShowRewardedAd(unit, "", "");
    // Showing uses up the ad, so the unit is no longer ready and needs a new load.
    EXPECT_FALSE(sdk->IsRewardedAdReady(unit));
    // A few frames are enough for the display and revenue events. The reward and the hiding wait
    // for the show time to pass, in that order.
    world.Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"r.loaded", "r.displayed", "r.revenuePaid"}));
    world.Seconds(settings.ads.showSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"r.loaded", "r.displayed", "r.revenuePaid",
                                                "r.receivedReward", "r.hidden"}));
    EXPECT_EQ(sdk->rewardedShows(), 1);
    // One line per call and per event, the events under the game's handler names.
    const std::string u = " " + unit;
    // Checks that the lines are present, not their order. The readiness query is logged with its
    // result as well, which is where the "-> true" line comes from.
    for (const std::string& line :
         {"LoadRewardedAd" + u, "LoadRewardedAd" + u + " (ignored: a load for this unit is running)",
          "OnRewardedAdLoadedEvent" + u, "IsRewardedAdReady" + u + " -> true", "ShowRewardedAd" + u,
          "OnRewardedAdDisplayedEvent" + u, "OnRewardedAdRevenuePaidEvent" + u,
          "OnRewardedAdReceivedRewardEvent" + u + " (1 coins)", "OnRewardedAdHiddenEvent" + u})
        EXPECT_TRUE(world.LogHas("[sim] ads: " + line)) << line;
}

TEST_F(AdsFixture, FillIsSpreadEvenlyAndNoNetworkFindsNothing) {
    // At 0.5 every second load fills: the first and third succeed, the second and fourth fail with
    // 204. The result is fixed, so the test needs no random seed.
    settings.ads.fillInterstitial = 0.5f;
    Make();
    Start();
    const std::string& unit = settings.adUnits.interstitial;
    // Loads once and, if an ad arrived, shows it to the end, so that the next round begins without
    // a ready ad.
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
    // The fifth load would fall on a filling turn, so its failure comes from the network, and it
    // carries a code of its own.
    device.SetNetwork(false);
    loadOnce();
    EXPECT_EQ(events, std::vector<std::string>{"i.loadFailed -1009"});
}

TEST_F(AdsFixture, ShowingWithoutAReadyAdFailsToDisplay) {
    Make();
    Start();
    // Nothing was loaded. The call reports the failure as an event a few frames later, and it does
    // not count as a show.
    sdk->ShowInterstitial(settings.adUnits.interstitial, "", "");
    world.Frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"i.displayFailed"});
    EXPECT_EQ(sdk->interstitialShows(), 0);
}

TEST_F(AdsFixture, LoadsBeforeTheStartOrForAnotherUnitFail) {
    Make();
    // Start has not been called yet, so the load ends in a failure event with code -1 and is not
    // held back until initialisation.
    sdk->LoadInterstitial(settings.adUnits.interstitial);
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"i.loadFailed -1"});
    Start();
    // The SDK is running now, but the unit belongs to rewarded ads. Start cleared the earlier
    // failure, so the list holds just this one.
    sdk->LoadInterstitial(settings.adUnits.rewarded);
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"i.loadFailed -5200"});
}

TEST_F(AdsFixture, ABannerIsCreatedHiddenAndAShowAskedBeforeItsCreationIsKept) {
    Make();
    Start();
    const std::string& unit = settings.adUnits.banner;
    sdk->CreateBanner(unit, BannerPosition::TopCenter);
    sdk->SetBannerBackgroundColor(unit, Color{1, 1, 1, 1});
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"b.loaded"});
    EXPECT_TRUE(sdk->bannerCreated());
    // The banner has loaded and still stays hidden: visibility depends on ShowBanner, not on
    // loading.
    EXPECT_FALSE(sdk->bannerVisible());
    EXPECT_EQ(sdk->bannerColor(), (Color{1, 1, 1, 1}));
    sdk->ShowBanner(unit);
    EXPECT_TRUE(sdk->bannerVisible());
    EXPECT_EQ(sdk->bannerPosition(), BannerPosition::TopCenter);

    // The promotion document may ask before the SDK has started and created the banner.
    AdsFixture::TearDown();
    // Replaces the SDK with one that is not initialised and has no banner. The old one was
    // disconnected first, because the assignment builds the new object before it destroys the old.
    Make();
    sdk->ShowBanner(unit);
    EXPECT_TRUE(world.LogHas("[sim] ads: ShowBanner " + unit +
                             " (the banner does not exist yet: shown once it is created)"));
    Start();
    sdk->CreateBanner(unit, BannerPosition::TopCenter);
    // Visible straight after creation without a second ShowBanner, in contrast to the banner
    // above, which was created hidden.
    EXPECT_TRUE(sdk->bannerVisible());
}

TEST_F(AdsFixture, AFailingHandlerCostsOnlyItsOwnEvent) {
    Make();
    // Subscribed before Start, so it throws during initialisation. The SDK must still count as
    // initialised and deliver later events, with the exception turned into a log line.
    sdk->sdkInitialized.Subscribe([](const SdkConfiguration&) { throw std::runtime_error("handler broke"); });
    Start();
    sdk->LoadInterstitial(settings.adUnits.interstitial);
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"i.loaded"});
    EXPECT_TRUE(world.LogHas("Failure in event: handler broke"));
}

TEST_F(AdsFixture, TheKeyIsNeverLogged) {
    Make();
    // Start cannot be used here, since it sets the key from the settings and requires a successful
    // start. With this key the event still arrives but reports failure.
    sdk->SetSdkKey("not-a-valid-key");
    sdk->InitializeSdk();
    world.Seconds(settings.ads.initSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"init-bad-key"});
    for (const std::string& l : world.logLines())
        EXPECT_EQ(l.find("not-a-valid-key"), std::string::npos) << l;
}

// --- push and the bundle ---

TEST_F(SimFixture, TheBundleFillsTheServicesAndPushRecordsItsAppId) {
    // Declared before launch and so destroyed after it, which matters because the services point
    // at this object's members.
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
    // Compares addresses, not contents: the bundle must pass on these very objects, so that what a
    // test does to them reaches the code using the services.
    EXPECT_EQ(s.device, &outside.device);
    EXPECT_EQ(s.android, &outside.android);
    EXPECT_EQ(s.ads, &outside.ads);
    EXPECT_EQ(s.settings, &outside.settings);
    // Stops the test on a null pointer, because the next step calls through it.
    ASSERT_NE(s.web, nullptr);
    auto req = s.web->Get(settings.remoteDocumentUrl);
    EXPECT_TRUE(req->done);  // no real web client given: offline
    EXPECT_EQ(req->error, OfflineWebClient::kError);
    // The line break tells the two outputs apart: the recorded id keeps it as it is, while the log
    // shows it escaped so that the entry stays on one line.
    s.push->Initialize("app\nid");
    EXPECT_EQ(outside.push.appIds(), std::vector<std::string>{"app\nid"});
    EXPECT_TRUE(world.LogHas("[sim] push: initialised with app id \"app\\nid\""));
}

}  // namespace
}  // namespace velmora
