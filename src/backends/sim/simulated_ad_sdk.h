#pragma once
// A simulated ad network for desktop runs: it shows nothing on screen but answers every call as the real
// SDK would, with the events in their usual order. The settings' ads block gives the latencies (seconds
// of frame time, which runs on while the game's time is stopped) and the share of loads that find an ad
// for each unit; loads find nothing while the device has no network.
//
//   InitializeSdk      -> sdkInitialized after init_seconds
//   Load...            -> loaded or loadFailed after load_seconds (one load at a time per unit; a load
//                         while one runs or while an ad is ready is ignored)
//   Show...            -> displayed (rewarded: revenuePaid), then after show_seconds (rewarded:
//                         receivedReward and) hidden; displayFailed when no ad is ready
//   CreateBanner       -> loaded or loadFailed after load_seconds; the banner stays hidden until shown
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_sdk.h"
#include "platform/settings.h"

namespace velmora {

class Device;
class Log;

class SimulatedAdSdk : public AdSdk {
  public:
    // device may be null (always online).
    SimulatedAdSdk(const Settings& settings, const Device* device, Log* log);
    ~SimulatedAdSdk() override;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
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

    // The engine gives the event queue and the frame time that the latencies count.
    void AttachEngine(Engine* engine) override;

    // What a test or the log looks at.
    bool initialized() const { return initialized_; }
    bool hasUserConsent() const { return consent_; }
    bool bannerCreated() const { return bannerCreated_; }
    bool bannerVisible() const { return bannerVisible_; }
    Color bannerColor() const { return bannerColor_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    int interstitialShows() const { return interstitial_.shows; }
    int rewardedShows() const { return rewarded_.shows; }
    int loadsStarted() const { return interstitial_.loadsStarted + rewarded_.loadsStarted; }

  private:
    enum class Kind { Interstitial, Rewarded };
    struct Unit {
        std::string id;
        float fill = 1;
        bool loading = false, ready = false;
        long long loadsDecided = 0;  // for spreading the fill evenly
        int loadsStarted = 0;
        int shows = 0;
    };
    Unit& UnitOf(Kind k) { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
    const Unit& UnitOf(Kind k) const { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
    void Load(Kind k, const std::string& adUnitId);
    void Show(Kind k, const std::string& adUnitId, const std::string& placement);
    bool Fills(Unit& u);
    bool Online() const;
    AdInfo Info(const std::string& unit, const char* format, const std::string& placement = {}) const;
    // Runs `action` as its own main-thread event once `seconds` of frame time have passed.
    void After(float seconds, std::function<void()> action);
    void Tick();
    double Now() const;

    AdSimulation sim_;
    AdUnitIds units_;
    const Device* device_;
    Log* log_;
    Engine* engine_ = nullptr;
    bool keyValid_ = false, initStarted_ = false, initialized_ = false, consent_ = false;
    bool fullscreenShowing_ = false;
    Unit interstitial_, rewarded_;
    std::string bannerUnit_;
    long long bannerLoads_ = 0;
    bool bannerCreated_ = false, bannerVisible_ = false;
    Color bannerColor_{0, 0, 0, 0};
    BannerPosition bannerPosition_ = BannerPosition::TopCenter;
    struct Pending {
        double due;
        long long order;
        std::function<void()> action;
    };
    std::vector<Pending> pending_;
    long long nextOrder_ = 0;
    bool tickQueued_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora
