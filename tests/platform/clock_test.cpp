/*
 * Steps a hand-moved clock through frames, jumps back and refused moves, and holds the device
 * clock against the C library's local time. The manual tests compare Now() with dates that
 * DateTime works out. The device clock cannot be set, so its reading is bracketed between two
 * others.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <stdexcept>

namespace velmora {
namespace {

TEST(ManualClockTest, FramesAddUpWithoutDrift) {
    const DateTime start = DateTime::FromParts(2024, 3, 7, 14, 5, 9);
    ManualClock clock(start);
    EXPECT_EQ(clock.Now(), start);
    // A frame is 16.67 ms while DateTime keeps whole milliseconds: rounding each step to 17 ms
    // would show 1.020 s after 60 frames.
    for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60);
    EXPECT_EQ(clock.Now(), start.AddSeconds(1));
    for (int i = 0; i < 60 * 3600; ++i) clock.Advance(1.0 / 60);
    EXPECT_EQ(clock.Now(), start.AddSeconds(3601));
}

TEST(ManualClockTest, MovesBothWaysAndRefusesImpossibleMoves) {
    const DateTime start = DateTime::FromParts(2024, 12, 31, 23, 59, 59);
    ManualClock clock(start);
    clock.Advance(1);
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2025, 1, 1));
    clock.Advance(-(5 * 3600 + 30 * 60));  // the clock set back
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2024, 12, 31, 18, 30, 0));
    // A refused move must leave the time as it was; 1e12 s is over 31,000 years, past year 9999.
    const DateTime before = clock.Now();
    EXPECT_THROW(clock.Advance(NAN), std::invalid_argument);
    EXPECT_THROW(clock.Advance(INFINITY), std::invalid_argument);
    EXPECT_THROW(clock.Advance(1e12), std::out_of_range);
    EXPECT_EQ(clock.Now(), before);
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now(), before.AddSeconds(0.5));

    clock.Set(DateTime::FromParts(2030, 1, 1));
    clock.Advance(2);
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2030, 1, 1, 0, 0, 2));
}

TEST(SystemClockTest, ReadsTheLocalTime) {
    // Read the same clock as the device clock does: time() may run on a coarser clock that lags it.
    auto realtime = [] {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return ts.tv_sec;
    };
    const time_t before = realtime();
    const DateTime now = SystemClock().Now();
    const time_t after = realtime();
    auto local = [](time_t t) {
        tm parts{};
        localtime_r(&t, &parts);
        // tm counts years from 1900 and months from 0; a leap second 60 becomes 59, as FromParts
        // throws on 60.
        return DateTime::FromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                   parts.tm_min, parts.tm_sec > 59 ? 59 : parts.tm_sec);
    };
    EXPECT_GE(now, local(before));
    // The second reading lost its fraction, so now may lie up to a second beyond it.
    EXPECT_LT(now, local(after).AddSeconds(1));
}

}  // namespace
}  // namespace velmora
