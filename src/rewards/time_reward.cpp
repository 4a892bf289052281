#include "rewards/time_reward.h"

#include <climits>
#include <cmath>

#include "platform/class_registry.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/ui/text.h"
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
    b.Op("Odbrojavanje", &TimeReward::Odbrojavanje);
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

void TimeReward::OnFirstFrame() {
    GameObject* text = engine().Find("TimerText");
    TimerText = text ? text->handle() : Handle<GameObject>();
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    if (!prefs.HasKey(kCounterKey)) {
        // The first start: nothing is stored until the app pauses or quits.
        engine().LogLine("PrvoPokretanje");
        CounterTime = kFullTime;
        return;
    }
    CounterTime = prefs.GetFloat(kCounterKey);
    timeToReduce = static_cast<float>(TimeCalculate::totalSecondsInt);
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
    // The counter falls first, so that it keeps time even when there is nothing to show it on.
    CounterTime -= engine().time().deltaTime;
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
    // The time spent in the background is not taken off: the countdown goes on from the stored value.
    engine().LogLine("Usao nazad u aplikaciju iz Pause");
    CounterTime = engine().Require<PreferenceStore>().GetFloat(kCounterKey, 0.f);
}

void TimeReward::StoreCounter() {
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    prefs.SetFloat(kCounterKey, CounterTime);
    prefs.Save();
}

}  // namespace velmora
