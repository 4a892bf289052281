#include "rewards/daily_rewards.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/clock.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/one_save.h"
#include "rewards/purse.h"
#include "rewards/reward_time.h"

namespace velmora {

void DailyRewards::Bind(ClassBinder<DailyRewards>& b) {
    b.Field("OneDayTime", &DailyRewards::OneDayTime, Settable::No)
        .Field("rewardCompleted", &DailyRewards::rewardCompleted, Settable::No)
        .Field("availableSixthReward", &DailyRewards::availableSixthReward, Settable::No)
        .Field("sixDayCount", &DailyRewards::sixDayCount, Settable::No)
        .Field("typeOfSixReward", &DailyRewards::typeOfSixReward, Settable::No)
        .Field("moneyText", &DailyRewards::moneyText, Settable::No)
        .Field("format", &DailyRewards::format, Settable::No)
        .Field("quitTime", &DailyRewards::quitTime, Settable::No)
        .Field("lastPlayDate", &DailyRewards::lastPlayDate, Settable::No)
        .Field("timeQuitString", &DailyRewards::timeQuitString, Settable::No)
        .Field("enterDay", &DailyRewards::enterDay, Settable::No)
        .Field("enterMonth", &DailyRewards::enterMonth, Settable::No)
        .Field("enterYear", &DailyRewards::enterYear, Settable::No)
        .Field("quitDay", &DailyRewards::quitDay, Settable::No)
        .Field("quitMonth", &DailyRewards::quitMonth, Settable::No)
        .Field("quitYear", &DailyRewards::quitYear, Settable::No);
    b.Static("DailyRewardAmount", &DailyRewardAmount)
        .Static("LevelReward", &LevelReward)
        .Static("advancedOn", &advancedOn);
    // TakeReward starts the count through the text "moneyCounter", so that bound name and the
    // string there have to change together.
    b.Op("Collect", &DailyRewards::Collect)
        .Op("TakeReward", &DailyRewards::TakeReward)
        .Op("TakeSixthReward", &DailyRewards::TakeSixthReward)
        .Op("moneyCounter", &DailyRewards::moneyCounter)
        .Op("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay);
}

DailyRewards::DayChange DailyRewards::Classify(int qDay, int qMonth, int qYear, int eDay, int eMonth,
                                               int eYear) {
    if (eYear > qYear) return qDay == 31 && eDay == 1 ? DayChange::NextDay : DayChange::BrokenCycle;
    if (eMonth == qMonth) {
        // Within one month the difference of the days decides: a visit on the 5th and a start on
        // the 6th is the next day, a start on the 8th breaks the cycle.
        const int step = eDay - qDay;
        if (step == 1) return DayChange::NextDay;
        return step > 1 ? DayChange::BrokenCycle : DayChange::SameDay;  // back in time counts as the same day
    }
    // The month differs from here on, so only a first can be the next day: 30 April to 1 May is,
    // 29 April to 1 May is not.
    if (eDay != 1) return DayChange::BrokenCycle;
    // The first of a month follows the last of the visit's month, whichever month that was; February ends
    // on its 28th in every year.
    int lastDay = 28;
    switch (qMonth) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            lastDay = 31;
            break;
        case 4:
        case 6:
        case 9:
        case 11:
            lastDay = 30;
            break;
        default:
            // February is the one month without a case above. The 28th and the 29th both pass, so
            // 29 February to 1 March is still the next day.
            return qDay >= 28 ? DayChange::NextDay : DayChange::BrokenCycle;
    }
    return qDay == lastDay ? DayChange::NextDay : DayChange::BrokenCycle;
}

namespace {
int Number(const std::string& text) {
    // atoi gives 0 for a text without leading digits and reports no error.
    return std::atoi(text.c_str());  // the texts were written from whole numbers
}
}  // namespace

void DailyRewards::OnCreated() {
    GameObject* label = engine().Find(kCoinLabel);
    if (!label || !label->Get<Text>())
        throw MissingReference(std::string("no coin label at \"") + kCoinLabel + "\"");
    moneyText = HandleOf(label->Get<Text>());
    moneyText->SetText("0");

    const Services& s = engine().services();
    const DateTime now = s.Require<Clock>().Now();
    enterDay = std::to_string(now.Day());
    enterMonth = std::to_string(now.Month());
    enterYear = std::to_string(now.Year());

    PreferenceStore& prefs = s.Require<PreferenceStore>();
    LevelReward = prefs.HasKey(kLevelKey) ? prefs.GetInt(kLevelKey) : 0;
    if (!prefs.HasKey(kVisitKey)) {
        // The first run shows no panel.
        LevelReward = 0;
        prefs.SetInt(kLevelKey, 0);
        prefs.Save();
        return;
    }
    lastPlayDate = prefs.GetString(kVisitKey);
    quitTime = ReadStoredTime(s.Require<Culture>(), kVisitKey, lastPlayDate);
    quitDay = std::to_string(quitTime.Day());
    quitMonth = std::to_string(quitTime.Month());
    quitYear = std::to_string(quitTime.Year());

    const DayChange change = Classify(Number(quitDay), Number(quitMonth), Number(quitYear), Number(enterDay),
                                      Number(enterMonth), Number(enterYear));
    if (change == DayChange::SameDay) return;
    const std::string today = enterDay + "." + enterMonth + "." + enterYear;
    if (advancedOn == today) return;  // this new day was already shown in this run
    if (change == DayChange::NextDay)
        LevelReward = LevelReward > 5 ? 1 : LevelReward + 1;
    else
        LevelReward = 1;
    advancedOn = today;
    ShowDay(LevelReward);
}

void DailyRewards::ShowDay(int n) {
    PlayOnPanel("DailyRewardArrival");
    SetActiveDay(n);
    const std::string day = "Day" + std::to_string(n);
    GameObject* dayObject = engine().Find(day);
    Animator* animator = dayObject ? dayObject->Get<Animator>() : nullptr;
    if (!animator) throw MissingReference("no animator on the day object \"" + day + "\"");
    animator->Play("DailyRewardDay");
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    prefs.SetInt(kLevelKey, n);
    prefs.Save();
}

void DailyRewards::SetActiveDay(int dayNumber) {
    const std::string path = "Day" + std::to_string(dayNumber) + "/Image";
    GameObject* o = engine().Find(path);
    Image* image = o ? o->Get<Image>() : nullptr;
    if (!image) throw MissingReference("no day image at \"" + path + "\"");
    // Components on the 0-to-1 scale: the image shows as opaque white, untinted.
    image->color = Color{255, 255, 255, 1};
}

void DailyRewards::PlayOnPanel(const std::string& state) {
    GameObject* panel = engine().Find(kPanel);
    Animator* animator = panel ? panel->Get<Animator>() : nullptr;
    if (!animator) throw MissingReference(std::string("no animator on the panel \"") + kPanel + "\"");
    animator->Play(state);
}

// A pause is taken as the end of the visit; resuming writes nothing.
void DailyRewards::OnPause(bool paused) {
    if (paused) RecordVisitTime();
}

void DailyRewards::RecordVisitTime() {
    const Services& s = engine().services();
    PreferenceStore& prefs = s.Require<PreferenceStore>();
    timeQuitString = s.Require<Culture>().General(s.Require<Clock>().Now());
    prefs.SetString(kVisitKey, timeQuitString);
    prefs.Save();
}

void DailyRewards::Collect() {
    if (LevelReward <= 5)
        TakeReward();
    else
        TakeSixthReward();
}

// The flag keeps a second press from starting a second count, which would pay the same day twice.
// The level is the index into the amounts, so level 3 reads entry 3; if at() throws, the flag is
// still false.
void DailyRewards::TakeReward() {
    if (rewardCompleted) return;
    if (LevelReward != 6)
        StartSequence("moneyCounter", Value(DailyRewardAmount.at(static_cast<size_t>(LevelReward))));
    rewardCompleted = true;
}

void DailyRewards::TakeSixthReward() {
    rewardCompleted = true;
}

Sequence DailyRewards::moneyCounter(int kolicina) {
    const std::string shown = moneyText->text;
    const std::optional<int> start = engine().Require<Culture>().ParseInt(shown);
    if (!start) throw std::invalid_argument("the coin label reads \"" + shown + "\", not a whole number");
    // Sums wrap at 32 bits, as the label's number type does.
    auto wrapped = [](int64_t v) { return static_cast<int>(static_cast<uint32_t>(v)); };
    int current = *start;
    const int suma = wrapped(int64_t{current} + kolicina);
    const int korak = kolicina / 10;
    while (current != suma) {
        // The days' amounts are multiples of ten and land on the sum in ten steps; any other amount (content
        // may start the count by name) takes its last step short instead of counting past the sum for ever.
        const int left = wrapped(int64_t{suma} - current);
        const bool last = korak == 0 || std::llabs(left) <= std::llabs(korak);
        current = last ? suma : wrapped(int64_t{current} + korak);
        moneyText->SetText(std::to_string(current));
        co_await WaitSeconds(kCountStepSeconds);
    }
    // The counted coins are the player's: they go into the purse as the count ends, in the same write as
    // the visit time, so a kill cannot keep one without the other (the day paid twice, or not at all).
    const std::string lastWritten = timeQuitString;
    const bool saved = SaveAsOne(engine(), [&] {
        RecordVisitTime();
        Purse::Add(engine(), kolicina);
    });
    if (!saved) {
        // As stored: the panel leaves (it would hide the message) and the next launch offers a day again.
        timeQuitString = lastWritten;
        moneyText->SetText(shown);
        PlayOnPanel("DailyRewardDeparting");
        co_return;
    }
    co_await WaitSeconds(kLeaveAfterCountSeconds);
    PlayOnPanel("DailyRewardDeparting");
}

// The sixth day's path starts no count, so the departure that ends moneyCounter does not come and
// is played from here.
void DailyRewards::HideAfterSixtDay() {
    PlayOnPanel("DailyRewardDeparting");
}

}  // namespace velmora
