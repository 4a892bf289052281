#pragma once
// Local calendar date-times and time spans, both to the millisecond. The calendar is the Gregorian one
// carried back to year 1, with years 1 to 9999, as the game's stored texts expect.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class TimeSpan {
  public:
    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromMilliseconds(int64_t milliseconds) { return TimeSpan(milliseconds); }
    // Rounds to the nearest millisecond. Throws std::invalid_argument for NaN and std::out_of_range for a
    // span too long to hold.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t InMilliseconds() const { return ms_; }
    double TotalMilliseconds() const { return static_cast<double>(ms_); }
    double TotalSeconds() const { return static_cast<double>(ms_) / 1e3; }
    double TotalMinutes() const { return static_cast<double>(ms_) / 6e4; }
    double TotalHours() const { return static_cast<double>(ms_) / 3.6e6; }
    double TotalDays() const { return static_cast<double>(ms_) / 8.64e7; }

    // The parts of the span; each carries the span's sign (-1:30 has Hours() -1 and Minutes() -30).
    int Days() const { return static_cast<int>(ms_ / 86400000); }
    int Hours() const { return static_cast<int>(ms_ / 3600000 % 24); }
    int Minutes() const { return static_cast<int>(ms_ / 60000 % 60); }
    int Seconds() const { return static_cast<int>(ms_ / 1000 % 60); }
    int Milliseconds() const { return static_cast<int>(ms_ % 1000); }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // Throw std::overflow_error when the result cannot be held.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;

    // The constant text form [-][d.]hh:mm:ss[.fffffff]: days only when there are any, seven fraction digits
    // only when there is a fraction (1.5 seconds is 00:00:01.5000000).
    std::string ToString() const;

  private:
    constexpr explicit TimeSpan(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

class DateTime {
  public:
    // Midnight at the start of 1 January of year 1.
    constexpr DateTime() = default;

    // Throws std::invalid_argument naming the part that is out of range.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // "YYYY-MM-DDTHH:MM:SS" exactly; nullopt for anything else or an impossible date.
    static std::optional<DateTime> ParseIso(std::string_view text);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxMilliseconds); }
    // Throws std::out_of_range outside years 1 to 9999.
    static DateTime FromMillisecondsSinceYearOne(int64_t milliseconds);
    constexpr int64_t MillisecondsSinceYearOne() const { return ms_; }

    static bool IsLeapYear(int year);
    // Throws std::invalid_argument for a month outside 1 to 12.
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ms_ / 3600000 % 24); }
    int Minute() const { return static_cast<int>(ms_ / 60000 % 60); }
    int Second() const { return static_cast<int>(ms_ / 1000 % 60); }
    int Millisecond() const { return static_cast<int>(ms_ % 1000); }
    // 0 Sunday to 6 Saturday.
    int DayOfWeek() const;
    // 1 to 366.
    int DayOfYear() const;

    DateTime Date() const { return DateTime(ms_ - ms_ % 86400000); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromMilliseconds(ms_ % 86400000); }

    // All of these throw std::out_of_range when the result leaves years 1 to 9999.
    DateTime AddMilliseconds(int64_t milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    DateTime operator+(TimeSpan span) const { return AddMilliseconds(span.InMilliseconds()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromMilliseconds(ms_ - other.ms_); }

    constexpr auto operator<=>(const DateTime&) const = default;

    // "YYYY-MM-DDTHH:MM:SS", with ".mmm" added when there are milliseconds.
    std::string ToIsoString() const;

  private:
    static constexpr int64_t kMaxMilliseconds = 315537897599999;  // 9999-12-31 23:59:59.999
    constexpr explicit DateTime(int64_t ms) : ms_(ms) {}

    struct Ymd {
        int year, month, day;
    };
    Ymd Civil() const;

    int64_t ms_ = 0;
};

std::ostream& operator<<(std::ostream& out, const TimeSpan& span);
std::ostream& operator<<(std::ostream& out, const DateTime& time);

}  // namespace velmora
