// The simulated ad network on the screen and its fill: the full-screen card over the game with its close
// control, the banner at the top centre, and units that fail their first loads.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "backends/sim/simulated_ad_sdk.h"
#include "backends/sim/simulated_device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// A game screen: one button over the whole canvas that switches itself off when pressed.
const char* kGameScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"class": "EventSystem"}]},
  {"name": "GameButton", "rect": {"anchor": "stretch"},
   "components": [{"class": "Image"},
                  {"class": "Button", "onClick": [{"class": "Button", "call": "SetInteractable", "arg": false}]}]}
]})";

// Runs the simulated SDK against a real engine and scene, and records its events in the order they
// arrive. Time moves only when a test steps the world, so loads and shows last an exact number of
// simulated seconds.
struct AdScreen : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Game", nlohmann::json::parse(kGameScene)}}}};
    // A copy that a test may change before calling Make(), as the test of failing loads does.
    Settings settings = world.settings;
    SimulatedDevice device{settings.device, world.log_.get()};
    std::unique_ptr<SimulatedAdSdk> sdk;
    std::vector<std::string> events;

    // Called by each test rather than from SetUp, so that settings can be altered first. The
    // handlers are subscribed before the SDK is initialised, so no event can come before there is
    // someone to record it.
    void Make() {
        world.Load("Game");
        sdk = std::make_unique<SimulatedAdSdk>(settings, &device, world.log_.get());
        sdk->AttachEngine(&world.engine());
        sdk->interstitial.loaded.Subscribe([this](auto&&...) { events.push_back("i.loaded"); });
        sdk->interstitial.loadFailed.Subscribe([this](auto&&...) { events.push_back("i.loadFailed"); });
        sdk->interstitial.hidden.Subscribe([this](auto&&...) { events.push_back("i.hidden"); });
        sdk->rewarded.receivedReward.Subscribe([this](auto&&...) { events.push_back("r.reward"); });
        sdk->rewarded.hidden.Subscribe([this](auto&&...) { events.push_back("r.hidden"); });
        sdk->banner.loadFailed.Subscribe([this](auto&&...) { events.push_back("b.loadFailed"); });
        sdk->banner.loaded.Subscribe([this](auto&&...) { events.push_back("b.loaded"); });
        sdk->SetSdkKey(settings.sdkKey);
        sdk->InitializeSdk();
        // Initialising takes simulated time; the extra tenth of a second carries the clock clearly
        // past the moment it ends.
        world.Seconds(settings.ads.initSeconds + 0.1f);
        ASSERT_TRUE(sdk->initialized());
    }
    void TearDown() override {
        // The SDK lets go of the engine while the world still exists. The check covers a test that
        // stopped before Make() built the SDK.
        if (sdk) sdk->AttachEngine(nullptr);
    }
    void LoadRewarded() {
        sdk->LoadRewardedAd(settings.adUnits.rewarded);
        world.Seconds(settings.ads.loadSeconds + 0.1f);
        ASSERT_TRUE(sdk->IsRewardedAdReady(settings.adUnits.rewarded));
    }
    // Presses and releases the pointer at the object's centre, as a finger would.
    void Tap(GameObject& o) {
        // Press and release go in separate steps, so the engine sees a finger held for one frame
        // and then lifted. The point is in canvas pixels, with no window or letterbox between.
        RectF r = o.rect().ComputeWorld().rect;
        Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        world.engine().Step(1.f / 60, {{PointerEvent::Type::Down, 0, c}});
        world.engine().Step(1.f / 60, {{PointerEvent::Type::Up, 0, c}});
    }
    // Null when no full-screen ad is up. Look it up again after each step instead of keeping the
    // pointer, because the object goes away when the ad closes.
    GameObject* FullScreen() { return world.engine().FindAny("SimulatedAds/FullScreen"); }
};

TEST_F(AdScreen, TheCardCoversTheGameAndItsCloseControlEndsARewardedAdWithoutItsReward) {
    Make();
    LoadRewarded();
    sdk->ShowRewardedAd(settings.adUnits.rewarded, "", "");
    world.Frames(2);
    ASSERT_NE(FullScreen(), nullptr);
    auto* unit = FullScreen()->Find("Card/Unit")->Get<Text>();
    EXPECT_EQ(unit->text, "ad unit " + settings.adUnits.rewarded);
    // The countdown is rounded up, so it still shows the full number just after the start: with a
    // show time of 5 s, a little under 5 s left reads as 5.
    const int seconds = static_cast<int>(std::ceil(settings.ads.showSeconds));
    EXPECT_EQ(FullScreen()->Find("Card/Countdown")->Get<Text>()->text,
              "Reward in " + std::to_string(seconds) + " s");

    // The game below does not see presses while the ad shows.
    Tap(*FullScreen()->Find("Card"));
    // The button's own onClick would have switched it off, so being still interactable proves the
    // press never reached it.
    EXPECT_TRUE(world.At("GameButton").Get<Button>()->interactable);

    Tap(*FullScreen()->Find("Close"));
    world.Frames(3);
    EXPECT_EQ(FullScreen(), nullptr);
    EXPECT_FALSE(sdk->fullScreenShowing());
    // Closing early reports hidden alone; a reward event here would mean the player was paid for
    // an ad not watched to its end.
    EXPECT_EQ(events, std::vector<std::string>{"r.hidden"});
    EXPECT_TRUE(world.LogHas("[sim] ads: the player closed the ad"));

    // Left to run to its end, the next one grants its reward before it closes.
    events.clear();
    LoadRewarded();
    sdk->ShowRewardedAd(settings.adUnits.rewarded, "", "");
    // Looks on both sides of the end: 0.2 s before it the card must still be up, and 0.3 s later,
    // 0.1 s past the end, it must be gone.
    world.Seconds(settings.ads.showSeconds - 0.2f);
    EXPECT_NE(FullScreen(), nullptr);
    world.Seconds(0.3f);
    EXPECT_EQ(FullScreen(), nullptr);
    world.Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"r.reward", "r.hidden"}));
    // Once the card is gone the game takes presses again.
    Tap(world.At("GameButton"));
    // The same tap that was blocked earlier now switches the button off, which shows that nothing
    // is left lying over the game.
    EXPECT_FALSE(world.At("GameButton").Get<Button>()->interactable);
}

TEST_F(AdScreen, TheBannerIsDrawnAtTheTopCentreInItsColourOnceShownAndLoaded) {
    Make();
    const std::string& unit = settings.adUnits.banner;
    sdk->CreateBanner(unit, BannerPosition::TopCenter);
    sdk->SetBannerBackgroundColor(unit, Color{1, 1, 1, 1});
    // Shown before its load has finished: the request has to be kept, so that the banner appears
    // by itself once the load is done.
    sdk->ShowBanner(unit);
    EXPECT_EQ(world.engine().FindAny("SimulatedAds/Banner"), nullptr);  // still loading
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    GameObject* banner = world.engine().FindAny("SimulatedAds/Banner");
    ASSERT_NE(banner, nullptr);
    RectF r = banner->rect().ComputeWorld().rect;
    const Screen& screen = world.engine().screen();
    EXPECT_FLOAT_EQ(r.x + r.w / 2, screen.width / 2.f);
    // Canvas y grows upwards, so the banner's top edge is y + h and touches the top of the screen
    // when that equals the screen's height.
    EXPECT_FLOAT_EQ(r.y + r.h, static_cast<float>(screen.height));
    EXPECT_EQ(banner->Get<Image>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(AdScreen, AUnitSetToFailItsFirstLoadsFailsThemThenFillsEveryLoad) {
    // Both counts are set before Make(), which builds the SDK from these settings.
    settings.ads.failFirstInterstitial = 2;
    settings.ads.failFirstBanner = 1;
    Make();
    const std::string& unit = settings.adUnits.interstitial;
    // Passes one and two fail and show nothing. Passes three and four each load, show and run to
    // the end, giving two events apiece: six events in all.
    for (int i = 0; i < 4; ++i) {
        sdk->LoadInterstitial(unit);
        world.Seconds(settings.ads.loadSeconds + 0.1f);
        if (sdk->IsInterstitialReady(unit)) {
            sdk->ShowInterstitial(unit, "", "");
            // Waiting out the whole show puts the hidden event before the next pass starts its
            // load.
            world.Seconds(settings.ads.showSeconds + 0.1f);
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"i.loadFailed", "i.loadFailed", "i.loaded", "i.hidden",
                                                "i.loaded", "i.hidden"}));
    EXPECT_TRUE(world.LogHas("[sim] ads: OnInterstitialLoadFailedEvent " + unit + " (204 No Fill)"));

    // A banner that found nothing tries again, as banners refresh.
    events.clear();
    // Creating the banner starts its first load without a separate call. Its one failure is still
    // to come, although the interstitial has already used up its own two.
    sdk->CreateBanner(settings.adUnits.banner, BannerPosition::TopCenter);
    world.Seconds(settings.ads.loadSeconds + 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"b.loadFailed"});
    // Covers the wait after the failure and then a second load. The 0.1 s left over from the step
    // before puts the clock just past the end of that load.
    world.Seconds(SimulatedAdSdk::kBannerRetrySeconds + settings.ads.loadSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"b.loadFailed", "b.loaded"}));
    EXPECT_TRUE(sdk->bannerLoaded());
}

}  // namespace
}  // namespace velmora
