// The contest's video offer on the game's own rewarded ad: the ads manager of the intro, the recording ad
// SDK, and the contest scene as shipped.
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "contest/contest.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/scripted_random.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using testing::TestWorld;

constexpr double kSecondPlace = 0.7;  // second with the normal odds, first after a video

struct ContestWithAds {
    TestWorld world;
    testing::ScriptedRandom random{{kSecondPlace}};
    const std::string unit = world.settings.adUnits.rewarded;
    explicit ContestWithAds(bool videoReady) {
        world.Load("Intro");
        world.Frames(2);
        world.ads->Fire(world.ads->sdkInitialized, SdkConfiguration{});
        world.Frames(1);
        if (videoReady) world.ads->rewardedReady.insert(unit);
        world.ads->calls.clear();
        world.Load("Contest");
        world.engine().services().random = &random;
    }
    bool On(const std::string& path) { return world.At(path).activeSelf(); }
    void Press(const std::string& button) {
        world.At("Canvas/PopUpDialog/AnimationHolder/Body/" + button).Get<Button>()->Click();
    }
    int YouSlot() {
        for (int k = 1; k <= 3; ++k)
            if (world.At("Name" + std::to_string(k) + "Holder/Text").Get<Text>()->text == "YOU") return k;
        return 0;
    }
};

TEST(ContestRewardedAd, TheOfferIsMadeOnlyWhenTheAdsManagerHasAVideoReady) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        ContestWithAds c(ready);
        EXPECT_EQ(Contest::videoReady, ready);
        EXPECT_EQ(c.world.ads->Count("IsRewardedAdReady " + c.unit), 1);
        c.world.Seconds(2.05f);
        EXPECT_EQ(c.On("Canvas/PopUpDialog"), ready);
        EXPECT_EQ(c.On("Stage/WaitForJudges"), !ready);
    }
}

// Watching shows the rewarded ad; only an ad that ran to its end and granted its reward buys the better
// odds. Either way the contest goes on to the judges once the ad is gone.
TEST(ContestRewardedAd, AGrantedRewardBuysTheBetterOddsAndAnyOtherEndGoesOnWithTheNormalOnes) {
    enum class End { Granted, ClosedEarly, FailedToShow };
    struct Case {
        const char* what;
        End end;
        int place;
    } cases[] = {{"granted", End::Granted, 1}, {"closed early", End::ClosedEarly, 2},
                 {"failed to show", End::FailedToShow, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ContestWithAds c(true);
        c.world.Seconds(2.05f);
        ASSERT_TRUE(c.On("Canvas/PopUpDialog"));
        c.Press("ButtonWatch");
        EXPECT_EQ(c.world.ads->CountPrefix("ShowRewardedAd " + c.unit), 1);
        c.world.Seconds(1);
        EXPECT_FALSE(c.On("Stage/WaitForJudges"));  // the ad is up

        auto& events = c.world.ads->rewarded;
        switch (k.end) {
            case End::Granted:
                c.world.ads->Fire(events.receivedReward, c.unit, AdReward{"coins", 1}, AdInfo{});
                c.world.ads->Fire(events.hidden, c.unit, AdInfo{});
                break;
            case End::ClosedEarly:
                c.world.ads->Fire(events.hidden, c.unit, AdInfo{});
                break;
            case End::FailedToShow:
                c.world.ads->Fire(events.displayFailed, c.unit, AdErrorInfo{-1, "failed"}, AdInfo{});
                break;
        }
        c.world.Frames(2);
        EXPECT_EQ(Contest::videoWatched, k.end == End::Granted);
        EXPECT_TRUE(c.On("Stage/WaitForJudges"));
        c.world.Seconds(1.3f);
        EXPECT_FALSE(c.On("Canvas/PopUpDialog"));
        c.world.Seconds(3.5f);
        EXPECT_EQ(c.YouSlot(), k.place);
        for (auto& l : c.world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
    }
}

// A contest started on its own has no ads manager to ask: no offer, and the judges come as usual.
TEST(ContestRewardedAd, WithoutAnAdsManagerNoVideoIsOffered) {
    TestWorld world;
    world.Load("Contest");
    EXPECT_FALSE(Contest::videoReady);
    world.Seconds(2.05f);
    EXPECT_TRUE(world.At("Stage/WaitForJudges").activeSelf());
    for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
}

}  // namespace
}  // namespace velmora
