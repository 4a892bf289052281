#pragma once
// TimeReward: a three-hour countdown that runs across launches. It shows the time left on the 3D text of
// the scene object "TimerText", stores it when the app goes to the background or quits, takes the time
// spent away off at the next launch, and raises PokupiTimeNagradu when it runs out. Once it has run out,
// Collect() (the gift on the timer, the menu's gift button) puts the gift's coins into the purse and starts
// the countdown again at three hours.
//
// The countdown keeps time when it is not on screen: every time "CounterTime" is written (pause, quit, the
// scene ending, a collect) the device's time of the writing goes beside it under "CounterStamp", and every
// read of the counter (a start, a resume) takes off the time since then, whichever scene the player was in
// and however the game was left. A clock set back counts as no time passing. Counters stored without a
// stamp (by an older version of the game) fall back to the away time of TimeCalculate.
#include <optional>
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/text/date_time.h"

namespace velmora {
template <class T>
class ClassBinder;
class Culture;
class GameObject;

class TimeReward : public Component {
    VELMORA_COMPONENT(TimeReward)
  public:
    static void Bind(ClassBinder<TimeReward>& b);

    static constexpr const char* kCounterKey = "CounterTime";
    static constexpr float kFullTime = 10800;  // three hours
    // An away time above this runs the countdown out at once.
    static constexpr float kRunOutAway = 10798;
    static constexpr const char* kStampKey = "CounterStamp";
    static constexpr int kGiftCoins = 250;

    // What the display makes of a counter value: its whole hours, minutes within the hour and seconds
    // within the minute, whether it still runs, and the text shown (hh:mm:ss, or "00:00:00" once run out).
    struct Reading {
        int hours = 0, minutes = 0, seconds = 0;
        bool running = false;
        std::string text;
    };
    static Reading ReadCounter(float counterTime);

    void OnFirstFrame() override;
    void OnFrame() override { Odbrojavanje(); }
    void OnPause(bool paused) override;
    void OnQuit() override;
    // Leaving the scene stores the counter too, so the scenes that follow count against it.
    void OnDestroyed() override;

    void Odbrojavanje();
    // Once the countdown has run out: the gift's coins go into the purse and the countdown starts again at
    // three hours, stored at once. Before that it does nothing.
    void Collect();

    // The whole seconds from a stored stamp to now; 0 for a clock set back. Nothing when the text is no
    // stamp this game wrote.
    static std::optional<float> SecondsSince(const std::string& stamp, const DateTime& now);

    static inline float CounterTime = 0;
    static inline bool PokupiTimeNagradu = false;

  private:
    void StoreCounter();
    // The stored "CounterTime" within 0 and three hours (a value outside them reads as the bound it broke,
    // one of another type as a fresh countdown, each with a log line); the key is there.
    float StoredCounter() const;
    // The time since the counter was stored, when a stamp was stored with it.
    std::optional<float> TimeSinceStored() const;

    double exact_ = 0;      // CounterTime as the frames sum it, unrounded
    bool started_ = false;  // the counter was read in this scene, so it is this scene's to store
    bool quit_ = false;     // stored at the quit; the objects' ending after it stores nothing more

    float timeToReduce = 0;
    int minutes = 0;
    int seconds = 0;
    int hours = 0;
    Handle<GameObject> TimerText;
    const Culture* format = nullptr;
    DateTime VremePokretanjaDateTime, VremeIzlaska;
    std::string VremePokretanja, lastPlayDate, VremeQuitString, Vreme;
    std::string danUlaska, mesecUlaska, godinaUlaska, danIzlaska, mesecIzlaska, godinaIzlaska;
};

}  // namespace velmora
