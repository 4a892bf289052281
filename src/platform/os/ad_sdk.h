#pragma once
// The ad-mediation SDK, as the ads manager uses it: the SDK key, initialisation with a completion event,
// the user's consent, interstitial and rewarded ads (load, readiness, show) and the banner (creation,
// background colour, show), with their events.
//
// Events are queued by the SDK and delivered on the main thread, at the frame's event point, through the
// engine's event queue: handlers may use the engine and schedule delayed calls. Each event is delivered on
// its own, so a failing handler costs that event only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/math.h"
#include "platform/web/web_client.h"

namespace velmora {

class Engine;

// One SDK event with its subscribers, called in the order they subscribed.
template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(const Args&...)>;
    int Subscribe(Handler h) {
        handlers_.emplace_back(++lastId_, std::move(h));
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void Clear() { handlers_.clear(); }
    size_t subscriberCount() const { return handlers_.size(); }
    // Calls every subscriber; a handler may subscribe or unsubscribe others while this runs.
    void Emit(const Args&... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy) h(args...);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

// The SDK's description of an ad; the game reads none of it.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };
// The position as the SDK names it, for log lines.
inline const char* BannerPositionName(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::Centered:
            return "Centered";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
    }
    return "?";
}

class AdSdk {
  public:
    virtual ~AdSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the SDK with no list of ad units; sdkInitialized follows.
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                  const std::string& customData = {}) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                                const std::string& customData = {}) = 0;

    // The banner is created hidden.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;

    SdkEvent<SdkConfiguration> sdkInitialized;

    struct InterstitialEvents {
        SdkEvent<std::string, AdInfo> loaded;
        SdkEvent<std::string, AdErrorInfo> loadFailed;
        SdkEvent<std::string, AdInfo> displayed;
        SdkEvent<std::string, AdInfo> clicked;
        SdkEvent<std::string, AdInfo> hidden;
        SdkEvent<std::string, AdErrorInfo, AdInfo> displayFailed;
    } interstitial;

    struct RewardedEvents {
        SdkEvent<std::string, AdInfo> loaded;
        SdkEvent<std::string, AdErrorInfo> loadFailed;
        SdkEvent<std::string, AdInfo> displayed;
        SdkEvent<std::string, AdInfo> clicked;
        SdkEvent<std::string, AdInfo> revenuePaid;
        SdkEvent<std::string, AdInfo> hidden;
        SdkEvent<std::string, AdErrorInfo, AdInfo> displayFailed;
        SdkEvent<std::string, AdReward, AdInfo> receivedReward;
    } rewarded;

    struct BannerEvents {
        SdkEvent<std::string, AdInfo> loaded;
        SdkEvent<std::string, AdErrorInfo> loadFailed;
        SdkEvent<std::string, AdInfo> clicked;
        SdkEvent<std::string, AdInfo> revenuePaid;
        SdkEvent<std::string, AdInfo> expanded;
        SdkEvent<std::string, AdInfo> collapsed;
    } banner;

    // Where events go; the app attaches its engine, and detaches it before the engine goes.
    virtual void AttachEngine(Engine* engine) { link_.Attach(engine); }

  protected:
    // Queues one event for the main thread. Safe from any thread.
    void Raise(std::function<void()> deliver) { link_.Post(std::move(deliver)); }

  private:
    MainThreadLink link_;
};

}  // namespace velmora
