/*
 * Plays an ad network inside the engine: calls are logged, and their outcomes come later as
 * events, as from a real SDK. Requests that are accepted or refused put an action in pending_
 * through After; Tick raises the due ones on the engine in order, and each action updates the
 * state and calls Emit. Full-screen ads go through Load, Show and EndShow, with the two units
 * sharing showing_, while the banner has its own flags and retries. Loads succeed only after
 * InitializeSdk has completed, and nothing queued runs until an engine is attached.
 */
#include "backends/sim/simulated_ad_sdk.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "backends/sim/simulated_ad_control.h"
#include "backends/sim/simulated_device.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/device.h"
#include "platform/os/log.h"
#include "platform/text/quote.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velmora {

namespace {
// These codes reach the game in AdErrorInfo and the log through Failure, which writes, say, 204 as
// "(204 No Fill)" behind the unit id.
constexpr int kErrorNoFill = 204;
constexpr int kErrorNoNetwork = -1009;
constexpr int kErrorNotInitialised = -1;
constexpr int kErrorUnknownUnit = -5200;
constexpr int kErrorNotReady = -24;
constexpr int kErrorAlreadyShowing = -23;

// Checks the form alone: exactly 86 ASCII letters or digits. A key that fails does not stop
// initialisation; it is reported in the SdkConfiguration.
bool ValidKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Unit ids and placements come from the game: shown as plain, short text.
std::string Shown(const std::string& s) {
    // An empty id appears as a pair of quotes, so it can be seen in a log line.
    return s.empty() ? "\"\"" : Clip(s);
}

std::string Failure(const std::string& unit, const AdErrorInfo& e) {
    return Shown(unit) + " (" + std::to_string(e.code) + " " + e.message + ")";
}

// --- what the network draws: plain shapes and text of its own, not the game's art ---

void Stretch(GameObject& o) {
    o.rect().anchorMin = {0, 0};
    o.rect().anchorMax = {1, 1};
    o.rect().sizeDelta = {0, 0};
    o.rect().anchoredPosition = {0, 0};
}

// The anchor doubles as the pivot, so pos runs from a point of the parent to the same point of the
// box. With anchor {1, 1}, pos {-40, -40} and size 130, the box spans 170 to 40 units left of the
// parent's right edge.
GameObject& Box(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                bool catchesPresses) {
    GameObject& o = *parent.CreateChild(name);
    o.rect().anchorMin = o.rect().anchorMax = anchor;
    o.rect().pivot = anchor;
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    auto* img = o.Add<Image>();
    img->color = color;
    // Boxes that do not catch presses are decoration; the backdrop, card, close control and banner
    // have to catch them.
    img->raycastTarget = catchesPresses;
    return o;
}

Text& Label(GameObject& parent, const char* name, Vec2 pos, Vec2 size, std::string value, float fontSize,
            Color color, bool bold = false) {
    GameObject& o = *parent.CreateChild(name);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    auto* t = o.Add<Text>();
    t->text = std::move(value);
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return *t;
}

// A press on the object runs `action` (through the engine's own button handling).
void OnPress(GameObject& o, std::function<void()> action) {
    auto* control = o.Add<SimulatedAdControl>();
    control->onPress = std::move(action);
    BoundCall press;
    // The call is found by name, so class and operation must match what SimulatedAdControl::Bind
    // registers.
    press.className = SimulatedAdControl::kTypeName;
    press.operation = "Press";
    o.Add<Button>()->onClick.push_back(press);
}

// Used as both anchor and pivot by Box, so the banner sits flush with its edge or corner. The
// second coordinate runs upward: 1 is the top.
Vec2 BannerAnchor(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return {0, 1};
        case BannerPosition::TopCenter:
            return {0.5f, 1};
        case BannerPosition::TopRight:
            return {1, 1};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::BottomLeft:
            return {0, 0};
        case BannerPosition::BottomCenter:
            return {0.5f, 0};
        case BannerPosition::BottomRight:
            return {1, 0};
    }
    // Reached only by a value that is none of the enumerators above.
    return {0.5f, 1};
}

constexpr Color kInk{0.13f, 0.13f, 0.16f, 1};
constexpr Color kGrey{0.42f, 0.42f, 0.47f, 1};
}  // namespace

// Device and log may be null: without a device the network counts as reachable, and without a log
// Note writes nothing.
SimulatedAdSdk::SimulatedAdSdk(const Settings& settings, const Device* device, Log* log)
    : sim_(settings.ads), units_(settings.adUnits), device_(device), log_(log) {
    interstitial_ =
        Unit{Kind::Interstitial, units_.interstitial, sim_.fillInterstitial, sim_.failFirstInterstitial};
    rewarded_ = Unit{Kind::Rewarded, units_.rewarded, sim_.fillRewarded, sim_.failFirstRewarded};
}

// alive_ goes with the object, so closures still held by the engine find their weak_ptr expired
// and do nothing.
SimulatedAdSdk::~SimulatedAdSdk() = default;

void SimulatedAdSdk::AttachEngine(Engine* engine) {
    engine_ = engine;
    tickQueued_ = false;  // a tick queued in an earlier engine is gone with it
    AdSdk::AttachEngine(engine);
    if (!engine_) return;
    // Whatever wait was left is dropped: all entries become due now, and Tick raises them in the
    // order After received them.
    if (!pending_.empty()) {
        // Work queued against another engine's clock starts afresh on this one.
        for (auto& p : pending_) p.due = Now();
        Tick();
    }
    // A banner that became visible and loaded without an engine could not be drawn then.
    UpdateBanner();
}

double SimulatedAdSdk::Now() const {
    // Without an engine the clock stands at 0. Due times counted from there are replaced when
    // AttachEngine gets an engine.
    return engine_ ? engine_->time().unscaledTime : 0.0;
}

bool SimulatedAdSdk::Online() const {
    return !device_ || device_->HasNetwork();
}

AdErrorInfo SimulatedAdSdk::NoAd() const {
    // Asked when the load is decided, not when it was requested, so a network lost in between
    // gives the network error.
    return Online() ? AdErrorInfo{kErrorNoFill, "No Fill"}
                    : AdErrorInfo{kErrorNoNetwork, "No network connection"};
}

void SimulatedAdSdk::Note(const std::string& line) const {
    if (log_) log_->Write("[sim] ads: " + line);
}

// The type_identity_t parameters leave A to be deduced from the event alone, so arguments merely
// have to convert to its types. The log line is written first, ahead of anything the handlers log.
template <class... A>
void SimulatedAdSdk::Emit(const char* handler, const std::string& detail, const SdkEvent<A...>& event,
                          const std::type_identity_t<A>&... args) {
    Note(std::string(handler) + " " + detail);
    event.Emit(args...);
}

// Even with 0 seconds the action does not run inside the call, so a game sees its request return
// before the outcome arrives. The order number settles ties between equal due times.
void SimulatedAdSdk::After(float seconds, std::function<void()> action) {
    pending_.push_back(Pending{Now() + static_cast<double>(seconds), nextOrder_++, std::move(action)});
    // One queued Tick serves all pending entries. Without an engine the entry just waits for
    // AttachEngine.
    if (!tickQueued_ && engine_) {
        tickQueued_ = true;
        Raise([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) Tick();
        });
    }
}

void SimulatedAdSdk::Tick() {
    // Cleared first, so that an After from here on can queue the next tick.
    tickQueued_ = false;
    double now = Now();
    std::vector<Pending> due;
    // Due entries leave pending_ before they are raised, so none can be raised twice.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // pending_ is in order of request: a 5-second wait requested before a 3-second one stands
    // first but must come second.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Each outcome is its own event on the main thread, so a failing handler costs that event only.
    for (auto& p : due)
        Raise([alive = std::weak_ptr<bool>(alive_), action = std::move(p.action)] {
            if (!alive.expired()) action();
        });
    // Tick keeps raising itself while something waits; there is no timer, so the chain ends when
    // pending_ is empty.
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

// Decides load number n, counted from 0, and advances the counter. A positive failFirst overrides
// the share: with 2, loads 0 and 1 fail and all later ones fill.
bool SimulatedAdSdk::Fills(float share, int failFirst, long long& decided) {
    long long n = decided++;
    if (failFirst > 0) return n >= failFirst;
    // Spread evenly: a fill of 0.5 finds an ad on every second load, starting with the first.
    double f = share;
    // Fills when the running total n * f, rounded up, gains one. With 0.25 the totals for n = 0 to
    // 5 round to 0, 1, 1, 1, 1, 2, so loads 0 and 4 fill. A share of 0 never fills and 1 always
    // does.
    return std::ceil((n + 1) * f - 1e-9) > std::ceil(n * f - 1e-9);
}

// --- start ---

void SimulatedAdSdk::SetSdkKey(const std::string& key) {
    keyValid_ = ValidKey(key);
    // Only the verdict is logged, not the key.
    Note(keyValid_ ? "SetSdkKey (a well-formed key)" : "SetSdkKey (the key is missing or malformed)");
}

void SimulatedAdSdk::InitializeSdk() {
    if (initStarted_) return Note("InitializeSdk (ignored: already started)");
    Note("InitializeSdk");
    initStarted_ = true;
    // keyValid_ is read when the action runs, so a key set after InitializeSdk but before the wait
    // ends still counts. initialized_ is set ahead of the event, so its handler can load ads at
    // once.
    After(sim_.initSeconds, [this] {
        initialized_ = true;
        Emit("OnSdkInitializedEvent", keyValid_ ? "(initialised)" : "(initialised without a valid key)",
             sdkInitialized, SdkConfiguration{keyValid_, "US"});
    });
}

void SimulatedAdSdk::SetHasUserConsent(bool consent) {
    consent_ = consent;
    Note(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
}

// --- interstitial and rewarded ---

void SimulatedAdSdk::Load(Kind k, const std::string& adUnitId) {
    Unit& u = UnitOf(k);
    const bool inter = k == Kind::Interstitial;
    const std::string call = std::string(inter ? "LoadInterstitial " : "LoadRewardedAd ") + Shown(adUnitId);
    // Serves requests refused at the door. It takes the same loadSeconds as a real load and leaves
    // the unit's state and counters alone.
    auto failLater = [this, inter, adUnitId](AdErrorInfo e) {
        After(sim_.loadSeconds, [this, inter, adUnitId, e] {
            if (inter)
                Emit("OnInterstitialLoadFailedEvent", Failure(adUnitId, e), interstitial.loadFailed, adUnitId,
                     e);
            else
                Emit("OnRewardedAdLoadFailedEvent", Failure(adUnitId, e), rewarded.loadFailed, adUnitId, e);
        });
    };
    if (!initialized_) {
        Note(call + " (fails: the SDK has not finished initialising)");
        return failLater({kErrorNotInitialised, "the SDK has not finished initialising"});
    }
    if (adUnitId != u.id) {
        Note(call + " (fails: unknown ad unit)");
        return failLater({kErrorUnknownUnit, "unknown ad unit"});
    }
    // Neither of these two cases raises an event of its own: the running load will report, or the
    // ready ad has already been reported.
    if (u.loading) return Note(call + " (ignored: a load for this unit is running)");
    if (u.ready) return Note(call + " (ignored: an ad is ready)");
    Note(call);
    u.loading = true;
    ++u.loadsStarted;
    After(sim_.loadSeconds, [this, k, adUnitId] {
        Unit& unit = UnitOf(k);
        // Cleared before any event, so a handler of the failure can start the next load straight
        // away.
        unit.loading = false;
        const bool interstitialUnit = k == Kind::Interstitial;
        // Being offline is tested first, so such a load does not advance loadsDecided; failFirst
        // and the share carry on where they were once the network is back.
        if (!Online() || !Fills(unit.fill, unit.failFirst, unit.loadsDecided)) {
            AdErrorInfo e = NoAd();
            if (interstitialUnit)
                Emit("OnInterstitialLoadFailedEvent", Failure(adUnitId, e), interstitial.loadFailed, adUnitId,
                     e);
            else
                Emit("OnRewardedAdLoadFailedEvent", Failure(adUnitId, e), rewarded.loadFailed, adUnitId, e);
            return;
        }
        // Set before the loaded event, whose handler may show the ad immediately.
        unit.ready = true;
        if (interstitialUnit)
            Emit("OnInterstitialLoadedEvent", Shown(adUnitId), interstitial.loaded, adUnitId,
                 Info(adUnitId, "INTER"));
        else
            Emit("OnRewardedAdLoadedEvent", Shown(adUnitId), rewarded.loaded, adUnitId,
                 Info(adUnitId, "REWARDED"));
    });
}

// Tells only whether this unit holds an ad. It can be true while another ad is on screen, in which
// case Show still fails.
bool SimulatedAdSdk::Ready(Kind k, const std::string& adUnitId) const {
    const Unit& u = UnitOf(k);
    bool ready = adUnitId == u.id && u.ready;
    Note(std::string(k == Kind::Interstitial ? "IsInterstitialReady " : "IsRewardedAdReady ") +
         Shown(adUnitId) + (ready ? " -> true" : " -> false"));
    return ready;
}

void SimulatedAdSdk::Show(Kind k, const std::string& adUnitId, const std::string& placement) {
    Unit& u = UnitOf(k);
    const bool inter = k == Kind::Interstitial;
    AdInfo info = Info(adUnitId, inter ? "INTER" : "REWARDED", placement);
    std::string call = std::string(inter ? "ShowInterstitial " : "ShowRewardedAd ") + Shown(adUnitId) +
                       (placement.empty() ? "" : " placement " + Shown(placement));
    // Refusals leave the unit as it is: an ad turned away because another is showing remains ready
    // for a later Show.
    auto displayFailed = [&](AdErrorInfo e) {
        Note(call + " (fails: " + e.message + ")");
        After(0, [this, inter, adUnitId, info, e] {
            if (inter)
                Emit("OnInterstitialAdFailedToDisplayEvent", Failure(adUnitId, e), interstitial.displayFailed,
                     adUnitId, e, info);
            else
                Emit("OnRewardedAdFailedToDisplayEvent", Failure(adUnitId, e), rewarded.displayFailed,
                     adUnitId, e, info);
        });
    };
    if (adUnitId != u.id || !u.ready) return displayFailed({kErrorNotReady, "the ad is not ready"});
    if (showing_) return displayFailed({kErrorAlreadyShowing, "another ad is showing"});
    Note(call);
    // A load is good for one show; the next needs another Load, which is accepted even while this
    // ad is on screen.
    u.ready = false;
    ++u.shows;
    showing_ = &u;
    // Identifies this show to its own timer, which cannot be cancelled when the player closes the
    // ad early.
    long long serial = ++showSerial_;
    // Must be set before ShowCard, which fills in the countdown from it right away.
    showEnds_ = Now() + sim_.showSeconds;
    ShowCard(k, adUnitId);
    // Queued ahead of the end below, so the displayed event comes first even when showSeconds is
    // 0. For a rewarded ad the revenue event follows in the same action.
    After(0, [this, inter, adUnitId, info] {
        if (inter) {
            Emit("OnInterstitialDisplayedEvent", Shown(adUnitId), interstitial.displayed, adUnitId, info);
        } else {
            Emit("OnRewardedAdDisplayedEvent", Shown(adUnitId), rewarded.displayed, adUnitId, info);
            Emit("OnRewardedAdRevenuePaidEvent", Shown(adUnitId), rewarded.revenuePaid, adUnitId, info);
        }
    });
    After(sim_.showSeconds, [this, serial] { EndShow(serial, true); });
}

void SimulatedAdSdk::CloseFullScreen() {
    if (!showing_) return;
    Note("the player closed the ad");
    // Closing early passes false, so a rewarded ad gives no reward.
    EndShow(showSerial_, false);
}

void SimulatedAdSdk::EndShow(long long serial, bool ranToEnd) {
    // If show 1 is closed early and show 2 has begun, the timer of show 1 arrives with serial 1
    // against 2 and must not end it.
    if (!showing_ || serial != showSerial_) return;  // closed already
    const bool inter = showing_->kind == Kind::Interstitial;
    const std::string unit = showing_->id;
    // Kind and id are copied out first. Clearing this before the hidden event is queued lets its
    // handler show the next ad.
    showing_ = nullptr;
    HideCard();
    AdInfo info = Info(unit, inter ? "INTER" : "REWARDED");
    After(0, [this, inter, unit, info, ranToEnd] {
        if (inter) {
            Emit("OnInterstitialHiddenEvent", Shown(unit), interstitial.hidden, unit, info);
            return;
        }
        // The reward is reported before the hidden event, so a game that resumes on hidden already
        // knows of it.
        if (ranToEnd)
            Emit("OnRewardedAdReceivedRewardEvent", Shown(unit) + " (1 coins)", rewarded.receivedReward, unit,
                 AdReward{"coins", 1}, info);
        Emit("OnRewardedAdHiddenEvent", Shown(unit), rewarded.hidden, unit, info);
    });
}

void SimulatedAdSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(Kind::Interstitial, adUnitId);
}
bool SimulatedAdSdk::IsInterstitialReady(const std::string& adUnitId) const {
    return Ready(Kind::Interstitial, adUnitId);
}
// The last argument has no effect here, as in ShowRewardedAd.
void SimulatedAdSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                      const std::string&) {
    Show(Kind::Interstitial, adUnitId, placement);
}

void SimulatedAdSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(Kind::Rewarded, adUnitId);
}
bool SimulatedAdSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return Ready(Kind::Rewarded, adUnitId);
}
void SimulatedAdSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                    const std::string&) {
    Show(Kind::Rewarded, adUnitId, placement);
}

// --- banner ---

void SimulatedAdSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    std::string call = "CreateBanner " + Shown(adUnitId) + " " + BannerPositionName(position);
    // A refused creation leaves no banner behind, and unlike a load that finds no ad it is not
    // retried; the game has to call again.
    if (!initialized_ || adUnitId != units_.banner) {
        AdErrorInfo e = initialized_
                            ? AdErrorInfo{kErrorUnknownUnit, "unknown ad unit"}
                            : AdErrorInfo{kErrorNotInitialised, "the SDK has not finished initialising"};
        Note(call + " (fails: " + e.message + ")");
        After(sim_.loadSeconds, [this, adUnitId, e] {
            Emit("OnBannerAdLoadFailedEvent", Failure(adUnitId, e), banner.loadFailed, adUnitId, e);
        });
        return;
    }
    // The first position stays: a second call does not move the banner.
    if (bannerCreated_) return Note(call + " (ignored: the banner exists)");
    Note(call);
    bannerCreated_ = true;
    bannerUnit_ = adUnitId;
    bannerPosition_ = position;
    // erase returns 1 when ShowBanner asked for this unit earlier, and uses that request up.
    // Otherwise the banner loads hidden and waits for ShowBanner.
    bannerVisible_ = showAfterCreate_.erase(adUnitId) > 0;
    LoadBanner();
}

// Repeats itself until an ad is found, so the game need not ask again. After a failure the next
// answer comes kBannerRetrySeconds plus loadSeconds later; a success ends the chain.
void SimulatedAdSdk::LoadBanner() {
    After(sim_.loadSeconds, [this] {
        const std::string unit = bannerUnit_;
        if (!Online() || !Fills(sim_.fillBanner, sim_.failFirstBanner, bannerLoads_)) {
            AdErrorInfo e = NoAd();
            Emit("OnBannerAdLoadFailedEvent", Failure(unit, e), banner.loadFailed, unit, e);
            After(kBannerRetrySeconds, [this] { LoadBanner(); });
            return;
        }
        bannerLoaded_ = true;
        // Draws the banner, if it is to be visible, before the game hears that it has loaded.
        UpdateBanner();
        Emit("OnBannerAdLoadedEvent", Shown(unit), banner.loaded, unit, Info(unit, "BANNER"));
    });
}

void SimulatedAdSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    std::ostringstream call;
    call << "SetBannerBackgroundColor " << Shown(adUnitId) << " " << color.r << " " << color.g << " "
         << color.b << " " << color.a;
    // Unlike an early ShowBanner, a colour for a banner not yet created is dropped.
    if (!bannerCreated_ || adUnitId != bannerUnit_) return Note(call.str() + " (ignored: no such banner)");
    Note(call.str());
    // Kept even while nothing is drawn, so a colour set before the load finishes is used for the
    // first drawing.
    bannerColor_ = color;
    UpdateBanner();
}

void SimulatedAdSdk::ShowBanner(const std::string& adUnitId) {
    // A show for a banner not created yet is kept, and the banner comes on once it is created, as the
    // mediation SDKs' own plugins do: a game that asks once, early, still gets its banner.
    std::string call = "ShowBanner " + Shown(adUnitId);
    if (!bannerCreated_ || adUnitId != bannerUnit_) {
        // Kept by unit id, so only the creation of that same unit takes it up.
        showAfterCreate_.insert(adUnitId);
        return Note(call + " (the banner does not exist yet: shown once it is created)");
    }
    Note(call + (bannerLoaded_ ? "" : " (drawn once it has loaded)"));
    bannerVisible_ = true;
    UpdateBanner();
}

// --- on the screen ---

GameObject& SimulatedAdSdk::Overlay() {
    // Made on first need and shared by the card and the banner. engine_ must not be null here;
    // both callers check it first.
    if (!overlay_) {
        GameObject& root = *engine_->SurvivingScene().CreateRoot(kOverlayName);
        Stretch(root);
        overlay_ = root.handle();
    }
    return *overlay_;
}

void SimulatedAdSdk::ShowCard(Kind k, const std::string& adUnitId) {
    // Without an engine only the picture is left out: Show has already noted the state and queues
    // its events regardless.
    if (!engine_) return;
    // Keeps it to one card at a time, since card_ can hold only one.
    HideCard();
    const bool inter = k == Kind::Interstitial;
    // The backdrop takes every press, so nothing of the game below reacts while the ad shows.
    GameObject& screen = *Overlay().CreateChild("FullScreen");
    Stretch(screen);
    auto* backdrop = screen.Add<Image>();
    backdrop->color = {0.06f, 0.06f, 0.09f, 0.97f};
    GameObject& card = Box(screen, "Card", {0.5f, 0.5f}, {0, 0}, {900, 1100}, {0.96f, 0.96f, 0.98f, 1}, true);
    GameObject& badge = Box(card, "Badge", {0, 1}, {40, -40}, {110, 64}, {0.98f, 0.78f, 0.2f, 1}, false);
    Label(badge, "Text", {0, 0}, {110, 64}, "Ad", 38, kInk, true);
    Label(card, "Title", {0, 330}, {800, 120}, inter ? "Interstitial ad" : "Rewarded ad", 76, kInk, true);
    Label(card, "Network", {0, 200}, {800, 70}, "Simulated ad network", 44, kGrey);
    Label(card, "Unit", {0, 40}, {800, 70}, "ad unit " + Shown(adUnitId), 44, kInk);
    Text& countdown = Label(card, "Countdown", {0, -260}, {800, 90}, "", 56, kInk, true);
    // Held as a handle, not a pointer, because the ticker must be able to tell when the text is
    // gone.
    countdown_ = countdown.SelfHandle();
    // The close control, where full-screen ads keep it: the top-right corner of the screen.
    GameObject& close =
        Box(screen, "Close", {1, 1}, {-40, -40}, {130, 130}, {0.25f, 0.25f, 0.3f, 0.9f}, true);
    Label(close, "X", {0, 0}, {130, 130}, "X", 70, {1, 1, 1, 1}, true);
    OnPress(close, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) CloseFullScreen();
    });
    auto* ticker = screen.Add<SimulatedAdControl>();
    // Only the wording depends on this; the reward and the end of the show come from the timer
    // queued in Show.
    ticker->onFrame = [this, inter, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired() || !countdown_) return;
        // Rounded up, so 4.2 seconds left read "5 s" and the text changes only when no time is
        // left. The small subtraction keeps a rounding error just above 3 from reading as 4.
        int left = static_cast<int>(std::ceil(showEnds_ - Now() - 1e-9));
        if (left > 0)
            countdown_->text = (inter ? "Closes in " : "Reward in ") + std::to_string(left) + " s";
        else
            countdown_->text = inter ? "" : "Reward earned";
    };
    // Run once by hand, so the card does not start with an empty countdown.
    ticker->OnFrame();
    card_ = screen.handle();
}

void SimulatedAdSdk::HideCard() {
    if (card_ && engine_) engine_->Destroy(*card_);
    // Both handles are let go even without an engine. A ticker that still runs afterwards finds
    // countdown_ empty and returns.
    card_.Reset();
    countdown_.Reset();
}

void SimulatedAdSdk::UpdateBanner() {
    // Visible and loaded can come about in either order; each change calls here, and the one that
    // completes the pair draws the banner.
    if (!engine_ || !bannerVisible_ || !bannerLoaded_) return;
    if (!banner_) {
        // A phone banner: 320 x 50 points at this canvas's density.
        GameObject& b =
            Box(Overlay(), "Banner", BannerAnchor(bannerPosition_), {0, 0}, {842, 132}, bannerColor_, true);
        Label(b, "Badge", {-350, 0}, {110, 60}, "Ad", 34, kInk, true);
        Label(b, "Text", {40, 14}, {640, 60}, "Test banner ad", 42, kInk, true);
        Label(b, "Unit", {40, -34}, {640, 44}, "ad unit " + Shown(bannerUnit_), 30, kGrey);
        OnPress(b, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            Note("the player tapped the banner");
            std::string unit = bannerUnit_;
            // The click event goes through the queue like the other outcomes, so its handler does
            // not run inside the button's press.
            After(0, [this, unit] {
                Emit("OnBannerAdClickedEvent", Shown(unit), banner.clicked, unit, Info(unit, "BANNER"));
            });
        });
        banner_ = b.handle();
    }
    // Applied on each call, so a new background colour also reaches a banner already on screen.
    banner_->Get<Image>()->color = bannerColor_;
}

}  // namespace velmora
