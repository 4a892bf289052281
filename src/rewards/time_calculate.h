#pragma once
// TimeCalculate: measures how long the player was away, the whole seconds between the app last going to
// the background or quitting and its launch or return, and publishes them in totalSecondsInt for the
// countdown. Its object lives for the whole run.
#include <string>

#include "platform/object/component.h"
#include "platform/text/date_time.h"

namespace velmora {
template <class T>
class ClassBinder;
class Culture;

class TimeCalculate : public Component {
    VELMORA_COMPONENT(TimeCalculate)
  public:
    static void Bind(ClassBinder<TimeCalculate>& b);

    static constexpr const char* kLeavingKey = "TimeQuit";
    static constexpr const char* kCheckKey = "CheckTime";

    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnQuit() override { RecordLeavingTime(); }

    // The measured span as text: [-][days.]hh:mm:ss.
    static inline std::string Time;
    // Whole seconds away; 0 until a measurement succeeds.
    static inline int totalSecondsInt = 0;

  private:
    void Measure();
    void RecordLeavingTime();
    void MeasureOnResume();
    // The current local time as the full text of the culture, and that text read back (whole seconds).
    void TakeResumeTime();

    DateTime TimeQuitDateTime;
    DateTime TimeResumeDateTime;
    std::string TimeQuitString;
    std::string TimeResumeString;
    int CheckTime = 0;
    std::string hours, minutes, seconds;
    std::string totalSeconds;
    int hoursInt = 0, minutesInt = 0, secondsInt = 0;
    const Culture* format = nullptr;
};

}  // namespace velmora
