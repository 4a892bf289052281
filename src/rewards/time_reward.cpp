#include "rewards/time_reward.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/clock.h"
#include "platform/storage/preference_store.h"
#include "platform/text/culture.h"
#include "platform/text/quote.h"
#include "platform/ui/text.h"
#include "rewards/one_save.h"
#include "rewards/purse.h"
#include "rewards/reward_time.h"
#include "rewards/time_calculate.h"

namespace velmora {

void TimeReward::Bind(ClassBinder<TimeReward>& b) {
    b.Field("timeToReduce", &TimeReward::timeToReduce, Settable::No)
        .Field("minutes", &TimeReward::minutes, Settable::No)
        .Field("seconds", &TimeReward::seconds, Settable::No)
        .Field("hours", &TimeReward::hours, Settable::No)
        .Field("TimerText", &TimeReward::TimerText, Settable::No)
        .Field("format", &TimeReward::format, Settable::No)
        .Field("VremePokretanjaDateTime", &TimeReward::VremePokretanjaDateTime, Settable::No)
        .Field("VremeIzlaska", &TimeReward::VremeIzlaska, Settable::No)
        .Field("VremePokretanja", &TimeReward::VremePokretanja, Settable::No)
        .Field("lastPlayDate", &TimeReward::lastPlayDate, Settable::No)
        .Field("VremeQuitString", &TimeReward::VremeQuitString, Settable::No)
        .Field("Vreme", &TimeReward::Vreme, Settable::No)
        .Field("danUlaska", &TimeReward::danUlaska, Settable::No)
        .Field("mesecUlaska", &TimeReward::mesecUlaska, Settable::No)
        .Field("godinaUlaska", &TimeReward::godinaUlaska, Settable::No)
        .Field("danIzlaska", &TimeReward::danIzlaska, Settable::No)
        .Field("mesecIzlaska", &TimeReward::mesecIzlaska, Settable::No)
        .Field("godinaIzlaska", &TimeReward::godinaIzlaska, Settable::No);
    b.Static("CounterTime", &CounterTime).Static("PokupiTimeNagradu", &PokupiTimeNagradu);
    b.Op("Odbrojavanje", &TimeReward::Odbrojavanje).Op("Collect", &TimeReward::Collect);
}

TimeReward::Reading TimeReward::ReadCounter(float counterTime) {
    // Truncated toward zero; a value no 32-bit integer holds (infinity, NaN) reads as the smallest one.
    const int s =
        counterTime > -2147483648.f && counterTime < 2147483648.f ? static_cast<int>(counterTime) : INT_MIN;
    Reading r;
    r.hours = s / 3600;
    r.minutes = s / 60 - r.hours * 60;
    r.seconds = s % 60;
    r.running = s >= 3600 || r.seconds > 0 || r.minutes > 0;
    if (!r.running) {
        r.text = "00:00:00";
        return r;
    }
    const std::string rest = (r.minutes > 9 ? ":" : ":0") + std::to_string(r.minutes) +
                             (r.seconds > 9 ? ":" : ":0") + std::to_string(r.seconds);
    // Under an hour the hours read "00"; from one hour up a "0" leads the hours, which a counter above the
    // three-hour start (a clock set back) shows with more digits after it.
    r.text = s < 3600 ? "00" + rest : "0" + std::to_string(r.hours) + rest;
    return r;
}

std::optional<float> TimeReward::SecondsSince(const std::string& stamp, const DateTime& now) {
    // "YYYY-MM-DDTHH:MM:SS", perhaps with ".mmm", which is left out: the span is counted in whole seconds
    // of the clock, as the away time is, so that a quit and a launch measure the same span both ways.
    constexpr size_t kWhole = 19;
    if (stamp.size() != kWhole && stamp.size() != kWhole + 4) return std::nullopt;
    const std::optional<DateTime> then = DateTime::ParseIso(std::string_view(stamp).substr(0, kWhole));
    if (!then) return std::nullopt;
    const DateTime wholeNow = now.AddMilliseconds(-now.Millisecond());
    const int64_t seconds = (wholeNow - *then).InMilliseconds() / 1000;
    // A clock set back (the stamp lies ahead of now) is no time passing.
    return seconds > 0 ? static_cast<float>(seconds) : 0.f;
}

std::optional<float> TimeReward::TimeSinceStored() const {
    const PreferenceStore& prefs = engine().Require<PreferenceStore>();
    if (!prefs.HasKey(kStampKey)) return std::nullopt;
    const std::string stamp = prefs.GetString(kStampKey);
    std::optional<float> since = SecondsSince(stamp, engine().Require<Clock>().Now());
    if (!since)
        engine().LogLine(std::string("The stored \"") + kStampKey + "\" reads " + Quote(stamp) +
                         ", not a time; the away time is taken instead");
    return since;
}

float TimeReward::StoredCounter() const {
    const PreferenceStore& prefs = engine().Require<PreferenceStore>();
    // A value of another type reads as the default: two different defaults tell it from a stored float.
    const float a = prefs.GetFloat(kCounterKey, -1.f);
    const float b = prefs.GetFloat(kCounterKey, -2.f);
    const Culture& culture = engine().Require<Culture>();
    auto bounded = [&](const std::string& what, float reads) {
        engine().LogLine(std::string("The stored \"") + kCounterKey + "\" " + what +
                         "; the countdown reads " + culture.FormatGeneral(reads));
        return reads;
    };
    // Not a number of seconds at all: the countdown starts afresh, as on the first start.
    if (a != b || std::isnan(a)) return bounded("is not a number of seconds", kFullTime);
    // Above three hours the countdown never was: read as three hours.
    if (a > kFullTime) return bounded("is " + culture.FormatGeneral(a) + ", above three hours", kFullTime);
    // Below zero is how a countdown that ran out is stored (the counter goes on falling while it shows
    // 00:00:00), so a finite value there is read as it stands and the start's line shows it; only a value
    // no count reaches (minus infinity) reads as 0.
    if (a < 0 && !std::isfinite(a)) return bounded("is " + culture.FormatGeneral(a) + ", below 0", 0.f);
    return a;
}

void TimeReward::OnFirstFrame() {
    GameObject* text = engine().Find("TimerText");
    TimerText = text ? text->handle() : Handle<GameObject>();
    started_ = true;
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    if (!prefs.HasKey(kCounterKey)) {
        // The first start: nothing is stored until the app pauses, quits or leaves the scene.
        engine().LogLine("PrvoPokretanje");
        CounterTime = kFullTime;
        return;
    }
    CounterTime = StoredCounter();
    // The time since the counter was stored covers the other scenes as well as the time away; a counter
    // without its stamp has only the away time. Time never runs backwards here, so the counter never
    // rises above three hours.
    timeToReduce =
        std::max(0.f, TimeSinceStored().value_or(static_cast<float>(TimeCalculate::totalSecondsInt)));
    const Culture& culture = engine().Require<Culture>();
    engine().LogLine("VremeZaOduzimanje: " + culture.FormatGeneral(timeToReduce) + " CounterTime" +
                     culture.FormatGeneral(CounterTime));
    if (timeToReduce > kRunOutAway) {
        CounterTime = 0;
        engine().LogLine("VremeZaOduzimanje: " + std::to_string(0));
        PokupiTimeNagradu = true;
    } else {
        CounterTime -= timeToReduce;
    }
}

void TimeReward::Odbrojavanje() {
    // The counter falls first, so that it keeps time even when there is nothing to show it on. It is summed
    // in double precision: a float near three hours takes a sixtieth of a second off short by a few
    // ten-thousandths, a quarter of a second a minute.
    if (static_cast<float>(exact_) != CounterTime) exact_ = CounterTime;  // set elsewhere since
    exact_ -= engine().time().deltaTime;
    CounterTime = static_cast<float>(exact_);
    const Reading r = ReadCounter(CounterTime);
    hours = r.hours;
    minutes = r.minutes;
    seconds = r.seconds;
    if (!r.running) {
        engine().LogLine("IStekloVreme");
        PokupiTimeNagradu = true;
    }
    if (!TimerText) return;
    if (TextMesh* mesh = TimerText->Get<TextMesh>()) mesh->SetText(r.text);
}

void TimeReward::OnPause(bool paused) {
    if (paused) {
        StoreCounter();
        return;
    }
    engine().LogLine("Usao nazad u aplikaciju iz Pause");
    const PreferenceStore& prefs = engine().Require<PreferenceStore>();
    if (!prefs.HasKey(kCounterKey)) {
        CounterTime = 0;
        return;
    }
    CounterTime = StoredCounter();
    // The time in the background counts against the countdown, as any time away does.
    if (std::optional<float> since = TimeSinceStored()) CounterTime -= *since;
}

void TimeReward::OnQuit() {
    StoreCounter();
    quit_ = true;
}

void TimeReward::OnDestroyed() {
    if (started_ && !quit_) StoreCounter();
}

void TimeReward::Collect() {
    if (ReadCounter(CounterTime).running) return;
    const float runOut = CounterTime;
    // The coins and the new countdown in one write: a kill between two saves let the gift be taken twice.
    const bool saved = SaveAsOne(engine(), [&] {
        Purse::Add(engine(), kGiftCoins);
        CounterTime = kFullTime;
        StoreCounter();
    });
    if (!saved) {
        CounterTime = runOut;  // still run out, as stored: the gift can be taken again
        return;
    }
    PokupiTimeNagradu = false;
}

void TimeReward::StoreCounter() {
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    prefs.SetFloat(kCounterKey, CounterTime);
    const DateTime now = engine().Require<Clock>().Now();
    prefs.SetString(kStampKey, now.AddMilliseconds(-now.Millisecond()).ToIsoString());
    prefs.Save();
}

}  // namespace velmora
