#pragma once
// An ad SDK for tests: keeps every call in order with its arguments, answers readiness as the test sets
// it, and fires events through the engine's event queue, as the real SDK delivers them (the handlers run
// at the next frame's event point).
//
//   world.ads->Fire(world.ads->sdkInitialized, SdkConfiguration{});
//   world.ads->Fire(world.ads->interstitial.loadFailed, unit, AdErrorInfo{204, "No Fill"});
//   world.ads->interstitialReady.insert(unit);
//   world.Frames(1);
//   EXPECT_EQ(world.ads->Count("LoadInterstitial " + unit), 2);
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/os/ad_sdk.h"

namespace velmora::testing {

class RecordingAdSdk : public AdSdk {
  public:
    // Readiness as the test sets it; a show clears it.
    std::set<std::string> interstitialReady, rewardedReady;

    // The calls, in order: "SetSdkKey", "InitializeSdk", "SetHasUserConsent true", "LoadInterstitial UNIT",
    // "IsInterstitialReady UNIT", "ShowInterstitial UNIT PLACEMENT CUSTOMDATA" (empty ones as ""),
    // the same for "RewardedAd", "CreateBanner UNIT TopCenter", "SetBannerBackgroundColor UNIT r g b a",
    // "ShowBanner UNIT". The key itself is kept apart in sdkKey.
    mutable std::vector<std::string> calls;  // readiness questions (const) are kept too
    std::string sdkKey;
    int Count(const std::string& call) const;
    // The calls whose text starts with the prefix.
    int CountPrefix(const std::string& prefix) const;

    // Queues an event for the main thread, as the SDK does.
    template <class... A, class... P>
    void Fire(SdkEvent<A...>& event, P&&... args) {
        Raise([&event, tuple = std::tuple<A...>(std::forward<P>(args)...)] {
            std::apply([&event](const A&... a) { event.Emit(a...); }, tuple);
        });
    }

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool consent) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
};

}  // namespace velmora::testing
