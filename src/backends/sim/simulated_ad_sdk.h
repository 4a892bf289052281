#pragma once
// A simulated ad network for desktop runs. It answers every call as a mediation SDK would, with the events
// in their usual order, and shows its ads on the screen: a full-screen card naming the ad unit, with a
// close control, over the game, and the banner at the top centre. The settings' ads block gives the
// latencies (seconds of frame time, which runs on while the game's time is stopped) and each unit's fill;
// loads find nothing while the device has no network.
//
//   InitializeSdk      -> OnSdkInitializedEvent after init_seconds
//   Load...            -> loaded or load failed after load_seconds. One load at a time per unit: a load
//                         asked for while one runs, or while an ad is ready, is ignored (so the games'
//                         show-with-retry chains cannot pile loads up)
//   Show...            -> displayed (rewarded: and revenue paid); the card stays show_seconds, then closes
//                         (rewarded: the reward is received first, as the ad ran to its end) -> hidden.
//                         The close control ends it early: hidden, and a rewarded ad grants nothing.
//                         No ready ad, or another ad on screen -> display failed
//   CreateBanner       -> loaded or load failed after load_seconds; a failed banner tries again every
//                         kBannerRetrySeconds, as banners refresh. It is drawn once shown and loaded; a
//                         show asked for before the banner was created is kept until it is
//
// Every call it receives and every event it delivers is one log line, "[sim] ads: ...", events named by
// the handler that takes them in the game ("[sim] ads: OnInterstitialLoadFailedEvent 0f1e... (204 No
// Fill)"). The SDK key is never written: only whether it is well formed.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/settings.h"
#include "platform/object/handle.h"
#include "platform/os/ad_sdk.h"

namespace velmora {

class Device;
class GameObject;
class Log;
class Text;

class SimulatedAdSdk : public AdSdk {
  public:
    static constexpr float kBannerRetrySeconds = 10;
    // Names of the objects it puts in the surviving scene.
    static constexpr const char* kOverlayName = "SimulatedAds";

    // device may be null (always online).
    SimulatedAdSdk(const Settings& settings, const Device* device, Log* log);
    ~SimulatedAdSdk() override;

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

    // The engine gives the event queue, the frame time that the latencies count and the screen.
    void AttachEngine(Engine* engine) override;

    // The player's close control on the full-screen ad (what a press on it does).
    void CloseFullScreen();

    // What a test or the log looks at.
    bool initialized() const { return initialized_; }
    bool hasUserConsent() const { return consent_; }
    bool bannerCreated() const { return bannerCreated_; }
    bool bannerVisible() const { return bannerVisible_; }
    bool bannerLoaded() const { return bannerLoaded_; }
    Color bannerColor() const { return bannerColor_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    int interstitialShows() const { return interstitial_.shows; }
    int rewardedShows() const { return rewarded_.shows; }
    int loadsStarted() const { return interstitial_.loadsStarted + rewarded_.loadsStarted; }
    bool fullScreenShowing() const { return showing_ != nullptr; }

  private:
    enum class Kind { Interstitial, Rewarded };
    struct Unit {
        Kind kind;
        std::string id;
        float fill = 1;
        int failFirst = 0;
        bool loading = false, ready = false;
        long long loadsDecided = 0;  // for spreading the fill evenly
        int loadsStarted = 0;
        int shows = 0;
    };
    Unit& UnitOf(Kind k) { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
    const Unit& UnitOf(Kind k) const { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
    void Load(Kind k, const std::string& adUnitId);
    bool Ready(Kind k, const std::string& adUnitId) const;
    void Show(Kind k, const std::string& adUnitId, const std::string& placement);
    void EndShow(long long show, bool ranToEnd);
    void LoadBanner();
    static bool Fills(float share, int failFirst, long long& decided);
    bool Online() const;
    AdErrorInfo NoAd() const;
    AdInfo Info(const std::string& unit, const char* format, const std::string& placement = {}) const;
    void Note(const std::string& line) const;
    // Logs the event under its handler's name, then delivers it.
    template <class... A>
    void Emit(const char* handler, const std::string& detail, const SdkEvent<A...>& event,
              const std::type_identity_t<A>&... args);
    // Runs `action` as its own main-thread event once `seconds` of frame time have passed.
    void After(float seconds, std::function<void()> action);
    void Tick();
    double Now() const;

    // On the screen.
    GameObject& Overlay();
    void ShowCard(Kind k, const std::string& adUnitId);
    void HideCard();
    void UpdateBanner();

    AdSimulation sim_;
    AdUnitIds units_;
    const Device* device_;
    Log* log_;
    Engine* engine_ = nullptr;
    bool keyValid_ = false, initStarted_ = false, initialized_ = false, consent_ = false;
    Unit interstitial_, rewarded_;
    const Unit* showing_ = nullptr;  // the unit whose ad is on screen
    long long showSerial_ = 0;
    double showEnds_ = 0;
    bool bannerCreated_ = false, bannerVisible_ = false, bannerLoaded_ = false;
    long long bannerLoads_ = 0;
    std::string bannerUnit_;
    std::set<std::string> showAfterCreate_;
    Color bannerColor_{0, 0, 0, 0};
    BannerPosition bannerPosition_ = BannerPosition::TopCenter;
    Handle<GameObject> overlay_, card_, banner_;
    Handle<Text> countdown_;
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
