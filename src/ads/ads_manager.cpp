#include "ads/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/content/settings.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/ad_sdk.h"
#include "platform/os/android_bridge.h"
#include "platform/os/device.h"

namespace velmora {

void AdsManager::Bind(ClassBinder<AdsManager>& b) {
    b.Static("Instance", &Instance).Static("princeNmbClicked", &princeNmbClicked);
    b.Static("itemNmbClicked", &itemNmbClicked);
    b.Reset([] {
        Instance.Reset();
        princeNmbClicked = 0;
        itemNmbClicked.clear();
    });
    // The addresses and unit ids come from the settings file, never from content.
    b.Field("privacyPolicyLink", &AdsManager::privacyPolicyLink, Settable::No)
        .Field("adUnitId", &AdsManager::adUnitId, Settable::No)
        .Field("RewardedadUnitId", &AdsManager::RewardedadUnitId, Settable::No)
        .Field("bannerAdUnitId", &AdsManager::bannerAdUnitId, Settable::No)
        .Field("InternetAlert", &AdsManager::InternetAlert)
        .Field("retryAttempt", &AdsManager::retryAttempt, Settable::No)
        .Field("RewardedretryAttempt", &AdsManager::RewardedretryAttempt, Settable::No)
        .Field("interstitialMinSeconds", &AdsManager::interstitialMinSeconds, Settable::No);
    b.Op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Op("ShowInterstitialExec", &AdsManager::ShowInterstitialExec)
        .Op("ShowVideoReward", &AdsManager::ShowVideoReward)
        .Op("ShowRewardedExec", &AdsManager::ShowRewardedExec)
        .Op("IsVideoRewardAvailable", &AdsManager::IsVideoRewardAvailable)
        .Op("RewardedAdIsReady", &AdsManager::RewardedAdIsReady)
        .Op("IsInterstitialReady", &AdsManager::IsInterstitialReady)
        .Op("InitializeInterstitialAds", &AdsManager::InitializeInterstitialAds)
        .Op("InitializeRewardedAds", &AdsManager::InitializeRewardedAds)
        .Op("InitializeBannerAds", &AdsManager::InitializeBannerAds)
        .Op("VibrateTrigger", &AdsManager::VibrateTrigger)
        // Called by name after a delay.
        .Op("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Op("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .Op("ShowAgainInterstitialAd", &AdsManager::ShowAgainInterstitialAd)
        .Op("ShowAgainRewardedAd", &AdsManager::ShowAgainRewardedAd);
}

float AdsManager::BackOffSeconds(int failures) {
    return std::ldexp(1.0f, std::clamp(failures, 1, kMaxBackOffPower));
}

AdSdk& AdsManager::Sdk() const {
    return engine().Require<AdSdk>();
}

template <class Event, class Fn>
void AdsManager::Subscribe(Event& event, Fn handler) {
    // The SDK may outlive this object: a handler reaches it through a handle and does nothing once it is
    // gone, and the subscription ends with it.
    Handle<AdsManager> self = SelfHandle();
    int id = event.Subscribe([self, handler](const auto&...) {
        if (AdsManager* m = self.get()) (m->*handler)();
    });
    unsubscribe_.push_back([&event, id] { event.Unsubscribe(id); });
}

void AdsManager::OnCreated() {
    if (Instance) {
        // A later scene brought a second manager: the first one stays the only one.
        duplicate_ = true;
        engine().Destroy(gameObject());
        return;
    }
    Instance = SelfHandle();
    engine().MarkSurvive(gameObject());
    if (const Settings* s = engine().services().settings) {
        privacyPolicyLink = s->privacyPolicyUrl;
        adUnitId = s->adUnits.interstitial;
        RewardedadUnitId = s->adUnits.rewarded;
        bannerAdUnitId = s->adUnits.banner;
        interstitialMinSeconds = s->interstitialMinSeconds;
    }
}

void AdsManager::OnFirstFrame() {
    if (duplicate_) return;
    Services& s = engine().services();
    // Asked on every launch; the answer is not looked at.
    if (s.android) s.android->RequestPermission(AndroidBridge::kWriteExternalStorage);
    AdSdk& sdk = Sdk();
    Subscribe(sdk.sdkInitialized, &AdsManager::OnSdkInitialized);
    sdk.SetSdkKey(s.settings ? s.settings->sdkKey : std::string());
    sdk.InitializeSdk();
    // The player is not asked.
    sdk.SetHasUserConsent(true);
}

void AdsManager::OnSdkInitialized() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void AdsManager::OnFrame() {
    if (duplicate_) return;
    Device* device = engine().services().device;
    // Held on every frame: while this object lives nothing else keeps another time scale.
    if (!device || device->HasNetwork()) {
        engine().time().timeScale = 1;
        InternetAlert->SetActive(false);
    } else {
        engine().time().timeScale = 0;
        engine().LogLine(kNoNetworkLine);
        InternetAlert->SetActive(true);
    }
}

void AdsManager::OnDestroyed() {
    for (auto& undo : unsubscribe_) undo();
    unsubscribe_.clear();
}

// --- show operations ---

void AdsManager::ShowInterstitial() {
    ShowInterstitialExec();
}

bool AdsManager::InterstitialTooSoon() const {
    return interstitialShown_ && engine().time().time - lastInterstitialAt_ < interstitialMinSeconds;
}

void AdsManager::ShowInterstitialExec() {
    // One interstitial on every press of a way on would come between the player and the game: after one,
    // requests are dropped until enough play has passed. A retry still waiting for an ad ends here too once
    // another request has shown one.
    if (InterstitialTooSoon()) {
        engine().LogLine("Interstitial not shown: the last one was less than " +
                         std::to_string(static_cast<int>(interstitialMinSeconds)) + " seconds of play ago");
        return;
    }
    if (Sdk().IsInterstitialReady(adUnitId)) {
        interstitialShown_ = true;
        lastInterstitialAt_ = engine().time().time;
        Sdk().ShowInterstitial(adUnitId, "", "");
        return;
    }
    // Every try asks for a load; the SDK ignores the ones made while a load is running.
    LoadInterstitial();
    CallLater("ShowAgainInterstitialAd", kShowRetrySeconds);
}

void AdsManager::ShowVideoReward(int) {
    ShowRewardedExec();
}

void AdsManager::ShowRewardedExec() {
    if (Sdk().IsRewardedAdReady(RewardedadUnitId)) {
        Sdk().ShowRewardedAd(RewardedadUnitId, "", "");
        return;
    }
    LoadRewardedAd();
    CallLater("ShowAgainRewardedAd", kShowRetrySeconds);
}

std::shared_ptr<const AdsManager::RewardedResult> AdsManager::ShowRewardedWithResult() {
    auto watch = WatchNextRewarded();
    ShowRewardedExec();
    return watch;
}

std::shared_ptr<const AdsManager::RewardedResult> AdsManager::WatchNextRewarded() {
    auto watch = std::make_shared<RewardedResult>();
    rewardedWatches_.push_back(watch);
    return watch;
}

bool AdsManager::IsVideoRewardAvailable() {
    return Sdk().IsRewardedAdReady(RewardedadUnitId);
}

bool AdsManager::RewardedAdIsReady() {
    return Sdk().IsRewardedAdReady(RewardedadUnitId);
}

bool AdsManager::IsInterstitialReady() {
    return Sdk().IsInterstitialReady(adUnitId);
}

void AdsManager::ShowAgainInterstitialAd() {
    ShowInterstitialExec();
}

void AdsManager::ShowAgainRewardedAd() {
    ShowRewardedExec();
}

void AdsManager::LoadInterstitial() {
    Sdk().LoadInterstitial(adUnitId);
}

void AdsManager::LoadRewardedAd() {
    Sdk().LoadRewardedAd(RewardedadUnitId);
}

void AdsManager::VibrateTrigger() {
    if (Device* device = engine().services().device) device->Vibrate();
}

// --- SDK start-up ---

void AdsManager::InitializeInterstitialAds() {
    auto& e = Sdk().interstitial;
    Subscribe(e.loaded, &AdsManager::OnInterstitialLoadedEvent);
    Subscribe(e.loadFailed, &AdsManager::OnInterstitialLoadFailedEvent);
    Subscribe(e.displayed, &AdsManager::OnInterstitialDisplayedEvent);
    Subscribe(e.clicked, &AdsManager::OnAdEventWithoutEffect);  // OnInterstitialClickedEvent
    Subscribe(e.hidden, &AdsManager::OnInterstitialHiddenEvent);
    Subscribe(e.displayFailed, &AdsManager::OnInterstitialAdFailedToDisplayEvent);
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    auto& e = Sdk().rewarded;
    Subscribe(e.loaded, &AdsManager::OnRewardedAdLoadedEvent);
    Subscribe(e.loadFailed, &AdsManager::OnRewardedAdLoadFailedEvent);
    Subscribe(e.displayed, &AdsManager::OnAdEventWithoutEffect);    // OnRewardedAdDisplayedEvent
    Subscribe(e.clicked, &AdsManager::OnAdEventWithoutEffect);      // OnRewardedAdClickedEvent
    Subscribe(e.revenuePaid, &AdsManager::OnAdEventWithoutEffect);  // OnRewardedAdRevenuePaidEvent
    Subscribe(e.hidden, &AdsManager::OnRewardedAdHiddenEvent);
    Subscribe(e.displayFailed, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    Subscribe(e.receivedReward, &AdsManager::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
    AdSdk& sdk = Sdk();
    sdk.CreateBanner(bannerAdUnitId, BannerPosition::TopCenter);
    sdk.SetBannerBackgroundColor(bannerAdUnitId, Color{1, 1, 1, 1});
    // OnBannerAdLoadedEvent, ...LoadFailed, ...Clicked, ...RevenuePaid, ...Expanded, ...Collapsed: none
    // of them does anything; the banner is shown by the promotion document alone and never hidden.
    auto& e = sdk.banner;
    Subscribe(e.loaded, &AdsManager::OnAdEventWithoutEffect);
    Subscribe(e.loadFailed, &AdsManager::OnAdEventWithoutEffect);
    Subscribe(e.clicked, &AdsManager::OnAdEventWithoutEffect);
    Subscribe(e.revenuePaid, &AdsManager::OnAdEventWithoutEffect);
    Subscribe(e.expanded, &AdsManager::OnAdEventWithoutEffect);
    Subscribe(e.collapsed, &AdsManager::OnAdEventWithoutEffect);
}

// --- SDK events ---

void AdsManager::OnAdEventWithoutEffect() {}

void AdsManager::OnInterstitialLoadedEvent() {
    retryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailedEvent() {
    retryAttempt += 1;
    CallLater("LoadInterstitial", BackOffSeconds(retryAttempt));
}

void AdsManager::OnInterstitialDisplayedEvent() {
    engine().LogLine(kShownLine);
}

void AdsManager::OnInterstitialHiddenEvent() {
    LoadInterstitial();
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent() {
    // A new load; the show is not tried again. Nothing was seen, so the next request may show one.
    interstitialShown_ = false;
    LoadInterstitial();
}

void AdsManager::OnRewardedAdLoadedEvent() {
    RewardedretryAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailedEvent() {
    RewardedretryAttempt += 1;
    CallLater("LoadRewardedAd", BackOffSeconds(RewardedretryAttempt));
}

void AdsManager::OnRewardedAdHiddenEvent() {
    EndRewardedWatches();
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdFailedToDisplayEvent() {
    EndRewardedWatches();
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent() {
    for (auto& w : rewardedWatches_) w->granted = true;
}

void AdsManager::EndRewardedWatches() {
    std::vector<std::shared_ptr<RewardedResult>> ended;
    ended.swap(rewardedWatches_);
    for (auto& w : ended) w->ended = true;
}

}  // namespace velmora
