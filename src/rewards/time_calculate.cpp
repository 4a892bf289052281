#include "rewards/time_calculate.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/storage/preference_store.h"
#include "rewards/reward_time.h"

namespace velmora {

void TimeCalculate::Bind(ClassBinder<TimeCalculate>& b) {
    b.Field("TimeQuitDateTime", &TimeCalculate::TimeQuitDateTime, Settable::No)
        .Field("TimeResumeDateTime", &TimeCalculate::TimeResumeDateTime, Settable::No)
        .Field("TimeQuitString", &TimeCalculate::TimeQuitString, Settable::No)
        .Field("TimeResumeString", &TimeCalculate::TimeResumeString, Settable::No)
        .Field("CheckTime", &TimeCalculate::CheckTime, Settable::No)
        .Field("hours", &TimeCalculate::hours, Settable::No)
        .Field("minutes", &TimeCalculate::minutes, Settable::No)
        .Field("seconds", &TimeCalculate::seconds, Settable::No)
        .Field("totalSeconds", &TimeCalculate::totalSeconds, Settable::No)
        .Field("hoursInt", &TimeCalculate::hoursInt, Settable::No)
        .Field("minutesInt", &TimeCalculate::minutesInt, Settable::No)
        .Field("secondsInt", &TimeCalculate::secondsInt, Settable::No)
        .Field("format", &TimeCalculate::format, Settable::No);
    b.Static("Time", &Time).Static("totalSecondsInt", &totalSecondsInt);
}

namespace {
// The result always has at least one piece, so callers may read the first without a check. Text
// without the separator comes back whole, and two separators in a row give an empty piece between
// them.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == at)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}
}  // namespace

void TimeCalculate::OnCreated() {
    engine().MarkSurvive(gameObject());
    const Services& s = engine().services();
    format = &s.Require<Culture>();
    PreferenceStore& prefs = s.Require<PreferenceStore>();
    if (!prefs.HasKey(kLeavingKey)) {
        // The first run: the launch counts as the leaving time, which is not a real one yet.
        prefs.SetString(kLeavingKey, format->Full(s.Require<Clock>().Now()));
        // With the flag at 0 a resume that comes before any recorded pause measures nothing.
        prefs.SetInt(kCheckKey, 0);
        prefs.Save();
        totalSecondsInt = 0;
        return;
    }
    CheckTime = prefs.GetInt(kCheckKey);
    TimeQuitString = prefs.GetString(kLeavingKey);
    // Throws when the text cannot be read, which ends the start-up here with no span measured.
    TimeQuitDateTime = ReadStoredTime(*format, kLeavingKey, TimeQuitString);
    TakeResumeTime();
    Measure();
    engine().LogLine("Proslo je ukupno: " + totalSeconds);
}

void TimeCalculate::TakeResumeTime() {
    // The current time goes through text and back like the stored one, so both ends of the
    // subtraction have the same precision. Measure() needs that, as it reads the seconds as a
    // whole number.
    TimeResumeString = format->Full(engine().Require<Clock>().Now());
    TimeResumeDateTime = ReadStoredTime(*format, "the current time", TimeResumeString);
}

void TimeCalculate::Measure() {
    const TimeSpan span = TimeResumeDateTime - TimeQuitDateTime;
    Time = span.ToString();
    const std::vector<std::string> parts = Split(Time, ':');
    if (parts.size() != 3) throw std::logic_error("the span \"" + Time + "\" is not in hh:mm:ss form");
    const std::vector<std::string> first = Split(parts[0], '.');
    engine().LogLine("duzina:" + std::to_string(first.size()));
    auto whole = [this](const std::string& piece) {
        if (std::optional<int> v = format->ParseInt(piece)) return *v;
        throw std::logic_error("the span piece \"" + piece + "\" is not a whole number");
    };
    if (first.size() == 2) {
        // Days folded into hours. The sign of a negative span rides on the days and is dropped here.
        int64_t h = int64_t{whole(first[0])} * 24 + whole(first[1]);
        if (h < 0) h = -h;
        hours = std::to_string(h);
        engine().LogLine("UkupnoSek sati posle konverzije iz dana:" + hours);
    } else {
        hours = first[0];
    }
    minutes = parts[1];
    seconds = parts[2];
    hoursInt = whole(hours);
    minutesInt = whole(minutes);
    secondsInt = whole(seconds);
    const int64_t total = int64_t{secondsInt} + int64_t{minutesInt} * 60 + int64_t{hoursInt} * 3600;
    // A span measured backwards (the clock set back, a leaving time ahead of now) is no time passing: the
    // pieces carry the minus on the hours alone, or lose it with the days, so their sum would be some
    // other span, which the countdown would add to itself. A span of more than 68 years stays the
    // longest away time an int holds instead of wrapping round to a negative one.
    if (span < TimeSpan())
        totalSecondsInt = 0;
    else
        totalSecondsInt = static_cast<int>(std::min<int64_t>(total, INT_MAX));
    totalSeconds = std::to_string(totalSecondsInt);
}

void TimeCalculate::RecordLeavingTime() {
    const Services& s = engine().services();
    if (!format) format = &s.Require<Culture>();  // a start-up that failed before taking the culture
    PreferenceStore& prefs = s.Require<PreferenceStore>();
    TimeQuitString = format->Full(s.Require<Clock>().Now());
    prefs.SetString(kLeavingKey, TimeQuitString);
    // Marks the stored time as a real leaving time, which MeasureOnResume() requires before it
    // measures.
    prefs.SetInt(kCheckKey, 1);
    // Saved at once, because a paused app may be ended by the system without another callback.
    prefs.Save();
}

void TimeCalculate::OnPause(bool paused) {
    if (paused)
        RecordLeavingTime();
    else
        MeasureOnResume();
}

void TimeCalculate::MeasureOnResume() {
    const Services& s = engine().services();
    CheckTime = s.Require<PreferenceStore>().GetInt(kCheckKey);
    // Returning here leaves the fields and statics of the last measurement as they were.
    if (CheckTime != 1) {
        engine().LogLine("Proveri vreme je 0");
        return;
    }
    // Taken again because a start-up that failed early may have left it null, and both reads below
    // depend on it.
    format = &s.Require<Culture>();
    TakeResumeTime();
    TimeQuitString = s.Require<PreferenceStore>().GetString(kLeavingKey);
    TimeQuitDateTime = ReadStoredTime(*format, kLeavingKey, TimeQuitString);
    engine().LogLine("Duration: " + (TimeResumeDateTime - TimeQuitDateTime).ToString());
    Measure();
    engine().LogLine("Sati :" + hours + " Minuti: " + minutes + " Sekunde: " + seconds);
}

}  // namespace velmora
