// The ad relays of MenuManager: each passes a press on to the one AdsManager, and the scenes' buttons
// reach them.
#include <gtest/gtest.h>

#include <functional>

#include "ads/ads_manager.h"
#include "shell/shell_world.h"

namespace velmora {
namespace {

using testing::Menus;
using testing::TestWorld;

// The intro brings the ads manager, which survives; the SDK has started. Then the scene under test.
struct WithAds {
    TestWorld world;
    const AdUnitIds& units = world.settings.adUnits;
    explicit WithAds(const std::string& scene) {
        world.BootIntroWithAds();
        world.Load(scene);
        world.Seconds(1);
        world.ads->interstitialReady.insert(units.interstitial);
        world.ads->rewardedReady.insert(units.rewarded);
        world.ads->calls.clear();
    }
    int InterstitialShows() { return world.ads->CountPrefix("ShowInterstitial " + units.interstitial); }
    int RewardedShows() { return world.ads->CountPrefix("ShowRewardedAd " + units.rewarded); }
};

TEST(AdRelays, EachPassesThePressOnAndRecordsWhatItWasFor) {
    struct Case {
        const char* what;
        std::function<void(MenuManager&)> press;
        int interstitials, rewarded;
        int prince;        // AdsManager::princeNmbClicked afterwards
        const char* item;  // AdsManager::itemNmbClicked afterwards
    } cases[] = {
        {"ShowInterstitial", [](MenuManager& m) { m.ShowInterstitial(7); }, 1, 0, 0, ""},
        {"WatchVideoReward", [](MenuManager& m) { m.WatchVideoReward(3); }, 0, 1, 0, ""},
        {"WatchVideoUnlockItem", [](MenuManager& m) { m.WatchVideoUnlockItem(9); }, 0, 1, 0, ""},
        {"WatchVideoUnlockGirl", [](MenuManager& m) { m.WatchVideoUnlockGirl(2); }, 0, 1, 0, ""},
        {"ClickedPrince", [](MenuManager& m) { m.ClickedPrince(3); }, 0, 1, 3, ""},
        {"UnlockItemClicked", [](MenuManager& m) { m.UnlockItemClicked("Shoes 12"); }, 0, 0, 0, "Shoes 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithAds ads("Main");
        c.press(Menus(ads.world));
        EXPECT_EQ(ads.InterstitialShows(), c.interstitials);
        EXPECT_EQ(ads.RewardedShows(), c.rewarded);
        EXPECT_EQ(AdsManager::princeNmbClicked, c.prince);
        EXPECT_EQ(AdsManager::itemNmbClicked, c.item);
        EXPECT_TRUE(ads.world.device.openedUrls.empty());
    }
}

TEST(AdRelays, ThePrivacyPolicyOpensTheSettingsAddress) {
    WithAds ads("Main");
    testing::Tap(ads.world, "Canvas/MainMenu/PrivacyButton");
    ASSERT_EQ(ads.world.device.openedUrls.size(), 1u);
    EXPECT_EQ(ads.world.device.openedUrls[0], ads.world.settings.privacyPolicyUrl);
    EXPECT_EQ(ads.world.device.openedUrls[0], AdsManager::Instance->privacyPolicyLink);
}

// Without the ads manager (a scene started on its own) a relay fails its step, as any missing reference
// does, and the game goes on.
TEST(AdRelays, WithoutAnAdsManagerAPressFailsAndChangesNothingElse) {
    TestWorld world;
    world.Load("Main");
    world.Seconds(1);
    world.engine().Guard("test", [&] { Menus(world).OpenPrivacyPolicyLink(); });
    world.engine().Guard("test", [&] { Menus(world).WatchVideoReward(0); });
    EXPECT_TRUE(world.device.openedUrls.empty());
    EXPECT_TRUE(world.ads->calls.empty());
    world.Frames(2);
    EXPECT_EQ(world.engine().CurrentSceneName(), "Main");
}

TEST(AdRelaysInContent, TheShopsThePrinceAndTheWayToTheContestReachTheAds) {
    struct Case {
        const char* scene;
        std::vector<std::string> taps;  // below "Canvas"
        int interstitials, rewarded, prince;
        const char* item;
    } cases[] = {
        {"Main", {"MainMenu/ShopButton", "ShopMenu/AnimationHolder/Body/OfferGift/Button"}, 0, 1, 0, ""},
        {"Main", {"MainMenu/ShopButton", "ShopMenu/AnimationHolder/Body/OfferGirls/Button"}, 0, 1, 0, ""},
        // The shop's dress video records the locked dress it is for, drawn at random (the seed's draw).
        {"DressUp", {"ShopButton", "ShopMenu/AnimationHolder/Body/OfferItems/Button"}, 0, 1, 0, "dress:11"},
        {"BoySelection", {"PrinceMenu/PrinceButton3"}, 0, 1, 3, ""},
        {"BoySelection", {"ShopButton", "ShopMenu/AnimationHolder/Body/OfferPrince/Button"}, 0, 1, 3, ""},
        {"BoySelection", {"NextButton"}, 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.taps.back());
        WithAds ads(c.scene);
        for (const std::string& t : c.taps) {
            testing::Tap(ads.world, "Canvas/" + t);
            ads.world.Seconds(0.5f);
        }
        EXPECT_EQ(ads.InterstitialShows(), c.interstitials);
        EXPECT_EQ(ads.RewardedShows(), c.rewarded);
        EXPECT_EQ(AdsManager::princeNmbClicked, c.prince);
        EXPECT_EQ(AdsManager::itemNmbClicked, c.item);
        for (auto& l : ads.world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
    }
}

// The prince who comes with a video comes on beside the girl once the video has granted him, and the shop
// makes way for him.
TEST(AdRelaysInContent, TheShopsPrinceComesOnAndTheShopCloses) {
    WithAds ads("BoySelection");
    testing::Tap(ads.world, "Canvas/ShopButton");
    ads.world.Seconds(0.5f);
    EXPECT_EQ(MenuManager::popupType, 3);
    testing::Tap(ads.world, "Canvas/ShopMenu/AnimationHolder/Body/OfferPrince/Button");
    EXPECT_EQ(MenuManager::popupType, 1);
    ads.world.Seconds(1.3f);
    EXPECT_FALSE(ads.world.At("Canvas/ShopMenu").activeSelf());
    EXPECT_FALSE(ads.world.At("Canvas/Panel/Bg/Prince/Prince3").activeSelf());
    auto& events = ads.world.ads->rewarded;
    ads.world.ads->Fire(events.receivedReward, ads.units.rewarded, AdReward{"coins", 1}, AdInfo{});
    ads.world.ads->Fire(events.hidden, ads.units.rewarded, AdInfo{});
    ads.world.Frames(2);
    EXPECT_TRUE(ads.world.At("Canvas/Panel/Bg/Prince/Prince3").activeSelf());
    EXPECT_FALSE(ads.world.At("Canvas/Panel/Bg/Prince/Prince0").activeSelf());
}

}  // namespace
}  // namespace velmora
