#pragma once
// The device's local time. The game reads it through Clock so that tests and the headless driver can set it.
#include <stdexcept>

#include "platform/text/date_time.h"

namespace velmora {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// The operating system's local time, in its time zone.
class SystemClock : public Clock {
  public:
    DateTime Now() const override;
};

// A manual clock asked to move outside years 1 to 9999. Its own type, so that whoever moves the clock (a
// driver's line, a frame) can tell it from other failures.
struct ClockOutOfRange : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// A clock that moves only when told: the headless driver advances it with each frame and with "clock +S".
class ManualClock : public Clock {
  public:
    explicit ManualClock(DateTime start) : start_(start) {}

    DateTime Now() const override { return now_; }

    // Moves the clock by a number of seconds, backwards too. The seconds are summed before rounding to the
    // millisecond, so sixty frames of 1/60 s make one second exactly. Throws std::invalid_argument for NaN
    // or infinity and ClockOutOfRange past years 1 to 9999; the clock then stays where it was.
    void Advance(double seconds);
    // Sets the clock; later advances count from here.
    void Set(DateTime now);

  private:
    DateTime start_;
    double elapsedSeconds_ = 0;
    DateTime now_ = start_;
};

}  // namespace velmora
