#pragma once
// TimeReward: a three-hour countdown that runs across launches. It shows the time left on the 3D text of
// the scene object "TimerText", stores it when the app goes to the background or quits, takes the time
// spent away off at the next launch, and raises PokupiTimeNagradu when it runs out.
#include <string>

#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/handle.h"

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
    void OnQuit() override { StoreCounter(); }

    void Odbrojavanje();

    static inline float CounterTime = 0;
    static inline bool PokupiTimeNagradu = false;

  private:
    void StoreCounter();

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
