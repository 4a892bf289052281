#pragma once
// AdsManager: the one gateway to the ad-mediation SDK, alive for the whole run. On its first frame it
// asks for the storage permission and starts the SDK; once the SDK has started it keeps one interstitial
// and one rewarded ad loading (failed loads wait 2, 4, 8, 16, 32, 64 and then 64 seconds before the next
// try) and creates the banner, hidden. Every frame it holds the game's time scale at 1 while the device has
// a network and at 0 while it has none, with `InternetAlert` shown.
//
// For other behaviours, on the single live manager `AdsManager::Instance` (an empty handle fails the
// calling step when used, as every missing reference does):
//
//   AdsManager::Instance->ShowInterstitialExec();   // now if one is ready, else as soon as one is
//   AdsManager::Instance->ShowRewardedExec();
//   AdsManager::Instance->IsVideoRewardAvailable();
//
// and, to learn how a rewarded ad ended (the contest's reward, say), from a sequence:
//
//   auto ad = AdsManager::Instance->ShowRewardedWithResult();
//   co_await WaitUntil{&ad->ended};        // the next rewarded ad shown has closed or failed to show
//   if (ad->granted) GiveTheReward();      // it ran to its end and the SDK granted its reward
//
// The outcome belongs to the next rewarded ad that is shown (or fails to show) after the call, on the
// main thread; every caller waiting at that moment learns the same outcome.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class AdSdk;

class AdsManager : public Component {
    VELMORA_COMPONENT(AdsManager)
  public:
    static void Bind(ClassBinder<AdsManager>& b);

    static constexpr const char* kNoNetworkLine = "Error. Check internet connection!";
    static constexpr const char* kShownLine = "Ads Showed !";
    static constexpr float kShowRetrySeconds = 0.5f;
    static constexpr int kMaxBackOffPower = 6;

    // The wait before the next load after the n-th failure in a row (n from 1): 2^min(6, n) seconds.
    static float BackOffSeconds(int failures);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void ShowInterstitial();
    void ShowInterstitialExec();
    void ShowVideoReward(int ite);
    void ShowRewardedExec();
    bool IsVideoRewardAvailable();
    bool RewardedAdIsReady();
    bool IsInterstitialReady();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();

    // How one rewarded ad ended; both flags are written on the main thread.
    struct RewardedResult {
        bool ended = false;    // closed, or failed to show
        bool granted = false;  // ran to its end: the SDK granted the reward (set before ended)
    };
    // ShowRewardedExec(), and the outcome of the next rewarded ad shown.
    std::shared_ptr<const RewardedResult> ShowRewardedWithResult();
    // The outcome of the next rewarded ad shown, for a caller that has the ad shown through another way
    // (a menu relay): ask for it first, then show.
    std::shared_ptr<const RewardedResult> WatchNextRewarded();

    static inline Handle<AdsManager> Instance;
    static inline int princeNmbClicked = 0;
    static inline std::string itemNmbClicked;
    std::string privacyPolicyLink;
    std::string adUnitId;
    std::string RewardedadUnitId;
    std::string bannerAdUnitId;
    Handle<GameObject> InternetAlert;
    int retryAttempt = 0;
    int RewardedretryAttempt = 0;
    // Seconds of play after an interstitial before the next one shows (the settings'
    // `ads.interstitial_min_seconds`); a request sooner than that is dropped.
    float interstitialMinSeconds = 90;

  private:
    // Also called by name after a delay.
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowAgainInterstitialAd();
    void ShowAgainRewardedAd();
    void VibrateTrigger();

    void OnSdkInitialized();
    void OnAdEventWithoutEffect();
    void OnInterstitialLoadedEvent();
    void OnInterstitialLoadFailedEvent();
    void OnInterstitialDisplayedEvent();
    void OnInterstitialHiddenEvent();
    void OnInterstitialAdFailedToDisplayEvent();
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdLoadFailedEvent();
    void OnRewardedAdHiddenEvent();
    void OnRewardedAdFailedToDisplayEvent();
    void OnRewardedAdReceivedRewardEvent();
    void EndRewardedWatches();

    AdSdk& Sdk() const;
    // Subscribes a handler to an SDK event for as long as this manager lives.
    template <class Event, class Fn>
    void Subscribe(Event& event, Fn handler);

    bool InterstitialTooSoon() const;

    bool duplicate_ = false;
    bool interstitialShown_ = false;
    double lastInterstitialAt_ = 0;  // game time of the last interstitial shown
    std::vector<std::function<void()>> unsubscribe_;
    std::vector<std::shared_ptr<RewardedResult>> rewardedWatches_;
};

}  // namespace velmora
