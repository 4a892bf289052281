/*
 * Reads local time from the operating system, or from a base instant plus a running sum of
 * seconds. Advance recomputes the time from that base on each call; Set replaces the base and
 * zeroes the sum.
 */
#include "platform/os/clock.h"

#include <time.h>

#include <cmath>
#include <stdexcept>

namespace velmora {

DateTime SystemClock::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    const int year = local.tm_year + 1900;
    // Years outside 1 to 9999 clamp to the nearest end.
    if (year < 1) return DateTime::MinValue();
    if (year > 9999) return DateTime::MaxValue();
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm_mon counts from 0, so January becomes 1; nanoseconds are cut to whole milliseconds,
    // 1,999,999 giving 1.
    return DateTime::FromParts(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second,
                               static_cast<int>(ts.tv_nsec / 1000000));
}

void ManualClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) throw std::invalid_argument("the clock can only move by a finite time");
    const double elapsed = elapsedSeconds_ + seconds;
    try {
        now_ = start_.AddSeconds(elapsed);  // throws before anything changes
    } catch (const std::out_of_range&) {
        throw ClockOutOfRange(seconds < 0 ? "the clock cannot move before the year 1"
                                          : "the clock cannot move past the year 9999");
    }
    elapsedSeconds_ = elapsed;
}

void ManualClock::Set(DateTime now) {
    start_ = now;
    elapsedSeconds_ = 0;
    now_ = now;
}

}  // namespace velmora
