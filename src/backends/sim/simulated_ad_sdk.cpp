#include "backends/sim/simulated_ad_sdk.h"

#include <algorithm>
#include <cmath>

#include "backends/sim/simulated_device.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace velmora {

namespace {
constexpr int kErrorNoFill = 204;
constexpr int kErrorNoNetwork = -1009;
constexpr int kErrorNotInitialised = -1;
constexpr int kErrorUnknownUnit = -5200;
constexpr int kErrorNotReady = -24;
constexpr int kErrorAlreadyShowing = -23;

bool ValidKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}
}  // namespace

SimulatedAdSdk::SimulatedAdSdk(const Settings& settings, const Device* device, Log* log)
    : sim_(settings.ads), units_(settings.adUnits), device_(device), log_(log) {
    interstitial_.id = units_.interstitial;
    interstitial_.fill = sim_.fillInterstitial;
    rewarded_.id = units_.rewarded;
    rewarded_.fill = sim_.fillRewarded;
}

SimulatedAdSdk::~SimulatedAdSdk() = default;

void SimulatedAdSdk::AttachEngine(Engine* engine) {
    engine_ = engine;
    tickQueued_ = false;  // a tick queued in an earlier engine is gone with it
    AdSdk::AttachEngine(engine);
    if (engine_ && !pending_.empty()) {
        // Work queued against another engine's clock starts afresh on this one.
        for (auto& p : pending_) p.due = Now();
        Tick();
    }
}

double SimulatedAdSdk::Now() const {
    return engine_ ? engine_->time().unscaledTime : 0.0;
}

bool SimulatedAdSdk::Online() const {
    return !device_ || device_->HasNetwork();
}

void SimulatedAdSdk::After(float seconds, std::function<void()> action) {
    pending_.push_back(Pending{Now() + static_cast<double>(seconds), nextOrder_++, std::move(action)});
    if (!tickQueued_ && engine_) {
        tickQueued_ = true;
        Raise([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) Tick();
        });
    }
}

void SimulatedAdSdk::Tick() {
    tickQueued_ = false;
    double now = Now();
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Each outcome is its own event on the main thread, so a failing handler costs that event only.
    for (auto& p : due)
        Raise([alive = std::weak_ptr<bool>(alive_), action = std::move(p.action)] {
            if (!alive.expired()) action();
        });
    if (!pending_.empty() && engine_) {
        tickQueued_ = true;
        Raise([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) Tick();
        });
    }
}

AdInfo SimulatedAdSdk::Info(const std::string& unit, const char* format, const std::string& placement) const {
    return AdInfo{unit, format, "Simulated", placement, 0.01};
}

void SimulatedAdSdk::SetSdkKey(const std::string& key) {
    keyValid_ = ValidKey(key);
}

void SimulatedAdSdk::InitializeSdk() {
    if (initStarted_) return;
    initStarted_ = true;
    if (!keyValid_ && log_) log_->Write("[sim] ads: the SDK key is missing or malformed");
    After(sim_.initSeconds, [this] {
        initialized_ = true;
        if (log_) log_->Write("[sim] ads: SDK initialised");
        sdkInitialized.Emit(SdkConfiguration{keyValid_, "US"});
    });
}

bool SimulatedAdSdk::Fills(Unit& u) {
    // Spread evenly: a fill of 0.5 finds an ad on every second load, starting with the first.
    double f = u.fill;
    long long n = u.loadsDecided++;
    return std::ceil((n + 1) * f - 1e-9) > std::ceil(n * f - 1e-9);
}

void SimulatedAdSdk::Load(Kind k, const std::string& adUnitId) {
    Unit& u = UnitOf(k);
    auto failed = [this, k, adUnitId](int code, std::string message) {
        After(sim_.loadSeconds, [this, k, adUnitId, code, message] {
            AdErrorInfo e{code, message};
            if (k == Kind::Interstitial)
                interstitial.loadFailed.Emit(adUnitId, e);
            else
                rewarded.loadFailed.Emit(adUnitId, e);
        });
    };
    if (!initialized_) return failed(kErrorNotInitialised, "the SDK has not finished initialising");
    if (adUnitId != u.id) return failed(kErrorUnknownUnit, "unknown ad unit");
    if (u.loading || u.ready) return;
    u.loading = true;
    ++u.loadsStarted;
    After(sim_.loadSeconds, [this, k, adUnitId] {
        Unit& unit = UnitOf(k);
        unit.loading = false;
        const char* format = k == Kind::Interstitial ? "INTER" : "REWARDED";
        if (!Online() || !Fills(unit)) {
            AdErrorInfo e = Online() ? AdErrorInfo{kErrorNoFill, "No Fill"}
                                     : AdErrorInfo{kErrorNoNetwork, "No network connection"};
            if (k == Kind::Interstitial)
                interstitial.loadFailed.Emit(adUnitId, e);
            else
                rewarded.loadFailed.Emit(adUnitId, e);
            return;
        }
        unit.ready = true;
        if (k == Kind::Interstitial)
            interstitial.loaded.Emit(adUnitId, Info(adUnitId, format));
        else
            rewarded.loaded.Emit(adUnitId, Info(adUnitId, format));
    });
}

void SimulatedAdSdk::Show(Kind k, const std::string& adUnitId, const std::string& placement) {
    Unit& u = UnitOf(k);
    const char* format = k == Kind::Interstitial ? "INTER" : "REWARDED";
    AdInfo info = Info(adUnitId, format, placement);
    auto displayFailed = [this, k, adUnitId, info](int code, const char* message) {
        After(0, [this, k, adUnitId, info, code, message] {
            AdErrorInfo e{code, message};
            if (k == Kind::Interstitial)
                interstitial.displayFailed.Emit(adUnitId, e, info);
            else
                rewarded.displayFailed.Emit(adUnitId, e, info);
        });
    };
    if (adUnitId != u.id || !u.ready) return displayFailed(kErrorNotReady, "the ad is not ready");
    if (fullscreenShowing_) return displayFailed(kErrorAlreadyShowing, "another ad is showing");
    u.ready = false;
    ++u.shows;
    fullscreenShowing_ = true;
    if (log_)
        log_->Write(std::string("[sim] ads: showing ") +
                    (k == Kind::Interstitial ? "interstitial" : "rewarded"));
    After(0, [this, k, adUnitId, info] {
        if (k == Kind::Interstitial) {
            interstitial.displayed.Emit(adUnitId, info);
        } else {
            rewarded.displayed.Emit(adUnitId, info);
            rewarded.revenuePaid.Emit(adUnitId, info);
        }
    });
    After(sim_.showSeconds, [this, k, adUnitId, info] {
        fullscreenShowing_ = false;
        if (log_)
            log_->Write(std::string("[sim] ads: closed ") +
                        (k == Kind::Interstitial ? "interstitial" : "rewarded"));
        if (k == Kind::Interstitial) {
            interstitial.hidden.Emit(adUnitId, info);
        } else {
            rewarded.receivedReward.Emit(adUnitId, AdReward{"coins", 1}, info);
            rewarded.hidden.Emit(adUnitId, info);
        }
    });
}

void SimulatedAdSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(Kind::Interstitial, adUnitId);
}
bool SimulatedAdSdk::IsInterstitialReady(const std::string& adUnitId) const {
    return adUnitId == interstitial_.id && interstitial_.ready;
}
void SimulatedAdSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                      const std::string&) {
    Show(Kind::Interstitial, adUnitId, placement);
}

void SimulatedAdSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(Kind::Rewarded, adUnitId);
}
bool SimulatedAdSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return adUnitId == rewarded_.id && rewarded_.ready;
}
void SimulatedAdSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                    const std::string&) {
    Show(Kind::Rewarded, adUnitId, placement);
}

void SimulatedAdSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (!initialized_ || adUnitId != units_.banner) {
        AdErrorInfo e = initialized_
                            ? AdErrorInfo{kErrorUnknownUnit, "unknown ad unit"}
                            : AdErrorInfo{kErrorNotInitialised, "the SDK has not finished initialising"};
        After(sim_.loadSeconds, [this, adUnitId, e] { banner.loadFailed.Emit(adUnitId, e); });
        return;
    }
    if (bannerCreated_) return;
    bannerCreated_ = true;
    bannerUnit_ = adUnitId;
    bannerPosition_ = position;
    After(sim_.loadSeconds, [this, adUnitId] {
        long long n = bannerLoads_++;
        double f = sim_.fillBanner;
        bool fills = std::ceil((n + 1) * f - 1e-9) > std::ceil(n * f - 1e-9);
        if (!Online() || !fills) {
            banner.loadFailed.Emit(adUnitId, Online()
                                                 ? AdErrorInfo{kErrorNoFill, "No Fill"}
                                                 : AdErrorInfo{kErrorNoNetwork, "No network connection"});
            return;
        }
        banner.loaded.Emit(adUnitId, Info(adUnitId, "BANNER"));
    });
}

void SimulatedAdSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (!bannerCreated_ || adUnitId != bannerUnit_) {
        if (log_) log_->Write("[sim] ads: banner colour for a banner that was not created");
        return;
    }
    bannerColor_ = color;
}

void SimulatedAdSdk::ShowBanner(const std::string& adUnitId) {
    // A show for a banner not created yet reaches the SDK and is lost there, as with the real one.
    if (!bannerCreated_ || adUnitId != bannerUnit_) {
        if (log_) log_->Write("[sim] ads: banner shown before it was created");
        return;
    }
    if (!bannerVisible_ && log_) log_->Write("[sim] ads: banner shown");
    bannerVisible_ = true;
}

}  // namespace velmora
