// AdsManager: the SDK start on the first frame, the back-off after failed loads, show-with-retry, what a
// hidden or failed ad does, the single instance and the network check that stops the game's time.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "support/test_world.h"

namespace velmora {
namespace {

nlohmann::json ManagerScene(const char* name = "AdsManager") {
    return {{"objects",
             {{{"name", name},
               {"components",
                {{{"class", "AdsManager"}, {"InternetAlert", std::string(name) + "/InternetAlert"}}}},
               {"children", {{{"name", "InternetAlert"}, {"active", false}}}}}}}};
}

struct AdsWorld : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Ads", ManagerScene()}, {"Later", ManagerScene("SecondAds")}}}};
    const AdUnitIds& units = world.settings.adUnits;

    AdsManager& Manager() { return *AdsManager::Instance; }
    void Start() {
        world.Load("Ads");
        world.Frames(1);
        world.ads->Fire(world.ads->sdkInitialized, SdkConfiguration{});
        world.Frames(1);
        world.ads->calls.clear();
    }
    int Loads(const std::string& op) { return world.ads->Count(op); }
};

TEST_F(AdsWorld, TheFirstFrameAsksForStorageAndStartsTheSdkThenItsStartLoadsBothUnitsAndMakesTheBanner) {
    world.Load("Ads");
    EXPECT_TRUE(world.ads->calls.empty());
    world.Frames(1);
    EXPECT_EQ(world.android->calls,
              std::vector<std::string>{"RequestPermission android.permission.WRITE_EXTERNAL_STORAGE"});
    EXPECT_EQ(world.ads->calls,
              (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "SetHasUserConsent true"}));
    EXPECT_EQ(world.ads->sdkKey, world.settings.sdkKey);
    world.ads->calls.clear();

    world.ads->Fire(world.ads->sdkInitialized, SdkConfiguration{});
    world.Frames(1);
    EXPECT_EQ(world.ads->calls,
              (std::vector<std::string>{"LoadInterstitial " + units.interstitial,
                                        "LoadRewardedAd " + units.rewarded,
                                        "CreateBanner " + units.banner + " TopCenter",
                                        "SetBannerBackgroundColor " + units.banner + " 1 1 1 1"}));
    EXPECT_EQ(world.ads->interstitial.loadFailed.subscriberCount(), 1u);
    EXPECT_EQ(world.ads->rewarded.receivedReward.subscriberCount(), 1u);
    EXPECT_EQ(world.ads->banner.collapsed.subscriberCount(), 1u);
    // The unit ids and the privacy policy come from the settings file.
    EXPECT_EQ(Manager().bannerAdUnitId, units.banner);
    EXPECT_EQ(Manager().privacyPolicyLink, world.settings.privacyPolicyUrl);
}

// A failure sequence for one unit ('F' failed load, 'S' loaded) and the wait before each load that follows
// a failure.
struct BackOffCase {
    const char* sequence;
    std::vector<float> waits;
};

void PrintTo(const BackOffCase& c, std::ostream* os) {
    *os << c.sequence;
}

class BackOff : public AdsWorld, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOff, FailedLoadsWaitTwoToTheFailureCountUpToSixtyFourSecondsAndASuccessStartsAgain) {
    Start();
    const float dt = 0.25f;  // whole quarters: every wait below ends exactly on a frame
    for (bool interstitial : {true, false}) {
        const std::string load =
            interstitial ? "LoadInterstitial " + units.interstitial : "LoadRewardedAd " + units.rewarded;
        std::vector<float> waits;
        for (const char* step = GetParam().sequence; *step; ++step) {
            if (*step == 'S') {
                if (interstitial)
                    world.ads->Fire(world.ads->interstitial.loaded, units.interstitial, AdInfo{});
                else
                    world.ads->Fire(world.ads->rewarded.loaded, units.rewarded, AdInfo{});
                world.Frames(1, dt);
                continue;
            }
            if (interstitial)
                world.ads->Fire(world.ads->interstitial.loadFailed, units.interstitial,
                                AdErrorInfo{204, "No Fill"});
            else
                world.ads->Fire(world.ads->rewarded.loadFailed, units.rewarded, AdErrorInfo{204, "No Fill"});
            world.Frames(1, dt);  // the handler runs
            const int before = Loads(load);
            const double from = world.engine().time().time;
            while (Loads(load) == before && world.engine().time().time - from < 200) world.Frames(1, dt);
            waits.push_back(static_cast<float>(world.engine().time().time - from));
        }
        EXPECT_EQ(waits, GetParam().waits)
            << (interstitial ? "interstitial " : "rewarded ") << GetParam().sequence;
        // The counter holds the failures since the last success.
        std::string seq = GetParam().sequence;
        size_t lastSuccess = seq.rfind('S');
        int failuresSince =
            static_cast<int>(lastSuccess == std::string::npos ? seq.size() : seq.size() - lastSuccess - 1);
        EXPECT_EQ(interstitial ? Manager().retryAttempt : Manager().RewardedretryAttempt, failuresSince);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BackOff,
                         ::testing::Values(BackOffCase{"F", {2}}, BackOffCase{"FFF", {2, 4, 8}},
                                           BackOffCase{"FFFSF", {2, 4, 8, 2}},
                                           BackOffCase{"FFFFFFFFF", {2, 4, 8, 16, 32, 64, 64, 64, 64}},
                                           BackOffCase{"FFFFFFSFF", {2, 4, 8, 16, 32, 64, 2, 4}},
                                           BackOffCase{"SF", {2}}));

TEST_F(AdsWorld, ShowingWithNoAdReadyLoadsAtOnceAndAgainEveryHalfSecondUntilOneIsReady) {
    Start();
    const std::string load = "LoadInterstitial " + units.interstitial;
    Manager().ShowInterstitialExec();
    EXPECT_EQ(Loads(load), 1);
    world.Seconds(0.5f);
    EXPECT_EQ(Loads(load), 2);
    world.Seconds(0.5f);
    EXPECT_EQ(Loads(load), 3);
    EXPECT_EQ(world.ads->CountPrefix("ShowInterstitial "), 0);
    world.ads->interstitialReady.insert(units.interstitial);
    world.Seconds(0.5f);
    EXPECT_EQ(world.ads->Count("ShowInterstitial " + units.interstitial + " \"\" \"\""), 1);
    world.Seconds(2);
    EXPECT_EQ(Loads(load), 3);  // the chain ended with the show
    EXPECT_EQ(world.ads->CountPrefix("ShowInterstitial "), 1);

    // The rewarded relays, whatever their argument, take the same path on the rewarded unit.
    world.ads->rewardedReady.insert(units.rewarded);
    Manager().ShowVideoReward(42);
    EXPECT_EQ(world.ads->Count("ShowRewardedAd " + units.rewarded + " \"\" \"\""), 1);
    Manager().ShowRewardedExec();
    EXPECT_EQ(world.ads->Count("LoadRewardedAd " + units.rewarded), 1);
}

// A way on that shows an interstitial on every press: after one, further requests are dropped until the
// gap of the settings has passed in play (the game's time, which stands still offline).
TEST(AdsManagerInterstitialGap, AnInterstitialShowsAtMostOnceInTheGapOfTheSettings) {
    struct Case {
        float gap;
        std::vector<std::pair<float, bool>> requests;  // seconds after the first shown one, shown?
    } cases[] = {
        {90, {{0, true}, {1, false}, {60, false}, {89.5f, false}, {90.5f, true}, {120, false}, {181, true}}},
        {30, {{0, true}, {29, false}, {31, true}, {32, false}}},
        {0, {{0, true}, {0.5f, true}, {1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        testing::TestWorld world{{.scenes = {{"Ads", ManagerScene()}}}};
        world.settings.interstitialMinSeconds = c.gap;
        world.Load("Ads");
        world.Frames(1);
        world.ads->Fire(world.ads->sdkInitialized, SdkConfiguration{});
        world.Frames(1);
        const double start = world.engine().time().time;
        int shown = 0;
        for (auto [at, expected] : c.requests) {
            while (world.engine().time().time - start < at) world.Frames(1, 0.25f);
            world.ads->interstitialReady.insert(world.settings.adUnits.interstitial);
            AdsManager::Instance->ShowInterstitialExec();
            shown += expected ? 1 : 0;
            EXPECT_EQ(world.ads->CountPrefix("ShowInterstitial "), shown) << "at " << at;
        }
    }
}

TEST_F(AdsWorld, ARetryOrARequestTooSoonShowsNoSecondInterstitialButOneThatFailedToShowDoesNotCount) {
    Start();
    // A retry chain waiting for an ad ends once another request has shown one.
    Manager().ShowInterstitialExec();  // no ad ready: the chain retries every half second
    world.Seconds(1);
    world.ads->interstitialReady.insert(units.interstitial);
    Manager().ShowInterstitialExec();
    EXPECT_EQ(world.ads->CountPrefix("ShowInterstitial "), 1);
    world.ads->interstitialReady.insert(units.interstitial);
    world.Seconds(2);
    EXPECT_EQ(world.ads->CountPrefix("ShowInterstitial "), 1);
    EXPECT_TRUE(world.LogHas("Interstitial not shown: the last one was less than 90 seconds of play ago"));
    // One that failed to show was not seen: the next request may show one at once.
    world.ads->Fire(world.ads->interstitial.displayFailed, units.interstitial, AdErrorInfo{-24, ""},
                    AdInfo{});
    world.Frames(1);
    world.ads->interstitialReady.insert(units.interstitial);
    Manager().ShowInterstitialExec();
    EXPECT_EQ(world.ads->CountPrefix("ShowInterstitial "), 2);
    // Offline the game's time stands still, and so does the gap.
    world.device.SetNetwork(false);
    world.Seconds(100);
    world.device.SetNetwork(true);
    world.Frames(1);
    world.ads->interstitialReady.insert(units.interstitial);
    Manager().ShowInterstitialExec();
    EXPECT_EQ(world.ads->CountPrefix("ShowInterstitial "), 2);
}

TEST_F(AdsWorld, AHiddenOrFailedAdLoadsTheNextAndAFailedShowIsNotTriedAgain) {
    Start();
    world.ads->Fire(world.ads->interstitial.displayed, units.interstitial, AdInfo{});
    world.Frames(1);
    EXPECT_TRUE(world.LogHas("Ads Showed !"));
    struct Case {
        std::function<void()> fire;
        std::string load;
    };
    std::vector<Case> cases = {
        {[&] { world.ads->Fire(world.ads->interstitial.hidden, units.interstitial, AdInfo{}); },
         "LoadInterstitial " + units.interstitial},
        {[&] {
             world.ads->Fire(world.ads->interstitial.displayFailed, units.interstitial, AdErrorInfo{-24, ""},
                             AdInfo{});
         },
         "LoadInterstitial " + units.interstitial},
        {[&] { world.ads->Fire(world.ads->rewarded.hidden, units.rewarded, AdInfo{}); },
         "LoadRewardedAd " + units.rewarded},
        {[&] {
             world.ads->Fire(world.ads->rewarded.displayFailed, units.rewarded, AdErrorInfo{-24, ""},
                             AdInfo{});
         },
         "LoadRewardedAd " + units.rewarded},
    };
    for (auto& c : cases) {
        world.ads->calls.clear();
        c.fire();
        world.Frames(1);
        EXPECT_EQ(world.ads->calls, std::vector<std::string>{c.load});
        world.Seconds(3);
        EXPECT_EQ(world.ads->calls, std::vector<std::string>{c.load});  // no show again, no further load
    }
}

TEST_F(AdsWorld, ARewardedAdToldToTheCallerGrantsOnlyWhenItRanToItsEnd) {
    Start();
    world.ads->rewardedReady.insert(units.rewarded);
    auto completed = Manager().ShowRewardedWithResult();
    world.ads->Fire(world.ads->rewarded.receivedReward, units.rewarded, AdReward{"coins", 1}, AdInfo{});
    world.Frames(1);
    EXPECT_FALSE(completed->ended);
    world.ads->Fire(world.ads->rewarded.hidden, units.rewarded, AdInfo{});
    world.Frames(1);
    EXPECT_TRUE(completed->ended);
    EXPECT_TRUE(completed->granted);

    world.ads->rewardedReady.insert(units.rewarded);
    auto closedEarly = Manager().ShowRewardedWithResult();
    world.ads->Fire(world.ads->rewarded.hidden, units.rewarded, AdInfo{});
    world.Frames(1);
    EXPECT_TRUE(closedEarly->ended);
    EXPECT_FALSE(closedEarly->granted);

    // An ad that fails to show ends the wait too; one still waiting for an ad to load does not end.
    auto failed = Manager().ShowRewardedWithResult();
    world.Seconds(1);
    EXPECT_FALSE(failed->ended);
    world.ads->Fire(world.ads->rewarded.displayFailed, units.rewarded, AdErrorInfo{-24, ""}, AdInfo{});
    world.Frames(1);
    EXPECT_TRUE(failed->ended);
    EXPECT_FALSE(failed->granted);
    EXPECT_TRUE(completed->granted);  // an earlier outcome stays as it was
}

TEST_F(AdsWorld, OfflineTheGameTimeStopsAndTheAlertShowsUntilTheNetworkIsBack) {
    Start();
    GameObject& alert = world.At("AdsManager/InternetAlert");
    Manager().ShowInterstitialExec();  // a retry chain waits on game time
    const int loads = Loads("LoadInterstitial " + units.interstitial);
    world.device.SetNetwork(false);
    world.Frames(1);
    EXPECT_EQ(world.engine().time().timeScale, 0);
    EXPECT_TRUE(alert.activeSelf());
    world.log_->ClearLines();
    world.Seconds(2);
    int errors = 0;
    for (auto& l : world.logLines()) errors += l == AdsManager::kNoNetworkLine ? 1 : 0;
    EXPECT_EQ(errors, 120);                                             // every frame while offline
    EXPECT_EQ(Loads("LoadInterstitial " + units.interstitial), loads);  // the half-second retry stands still

    world.device.SetNetwork(true);
    world.Frames(1);
    EXPECT_EQ(world.engine().time().timeScale, 1);
    EXPECT_FALSE(alert.activeSelf());
    world.Seconds(0.6f);
    EXPECT_EQ(Loads("LoadInterstitial " + units.interstitial), loads + 1);

    // The scale is held on every frame, whoever changed it.
    world.engine().time().timeScale = 0.25f;
    world.Frames(1);
    EXPECT_EQ(world.engine().time().timeScale, 1);
}

TEST_F(AdsWorld, ASecondManagerFromALaterSceneRemovesItselfAndTheFirstStays) {
    Start();
    AdsManager* first = AdsManager::Instance.get();
    world.Load("Later");
    world.Frames(2);
    EXPECT_EQ(AdsManager::Instance.get(), first);
    EXPECT_EQ(world.engine().FindAny("SecondAds"), nullptr);
    EXPECT_NE(world.engine().FindAny("AdsManager"), nullptr);  // survived the scene load
    EXPECT_EQ(world.ads->Count("SetSdkKey"), 0);               // the copy started nothing
}

}  // namespace
}  // namespace velmora
