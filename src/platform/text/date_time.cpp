/*
 * Does calendar and duration arithmetic on a signed 64-bit count of milliseconds: a span holds a
 * length, a date-time the count since midnight on 1 January of year 1. Calendar parts and ISO text
 * are checked and turned into that count, and Civil() turns it back into year, month and day for
 * the accessors and ToIsoString(). Real-number inputs are first rounded to whole milliseconds by
 * one shared helper. A date-time's count stays between 0 and kMaxMilliseconds, and the divisions
 * that split it rely on its never being negative.
 */
#include "platform/text/date_time.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace velmora {

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Row 0 is a common year, row 1 a leap year. Entry m - 1 holds the days before month m and entry m
// the days up to its end, so the thirteenth entry gives December its length and stops the month
// search in Civil().
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Days from 1 January of year 1 to 1 January of the given year.
int64_t DaysBeforeYear(int year) {
    // Counts the whole years already passed: every fourth adds a leap day, every hundredth takes
    // it back and every four-hundredth restores it. For 2001, y is 2000 and the sum is 730000 +
    // 500 - 20 + 5 = 730485.
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// A count of milliseconds from a real number of some unit, rounded to the nearest millisecond.
int64_t RoundedMilliseconds(double value, double msPerUnit) {
    // Tested first so that NaN gets its own exception; the negated comparison below would
    // otherwise report it as too long. That comparison also stops both infinities before llround.
    if (std::isnan(value)) throw std::invalid_argument("a time span cannot be NaN");
    const double ms = value * msPerUnit;
    // 9.2e18 stays inside int64_t with room for the rounding.
    if (!(std::fabs(ms) < 9.2e18)) throw std::out_of_range("the time span is too long");
    return std::llround(ms);
}

void Require(bool ok, const char* part, int value) {
    if (!ok)
        throw std::invalid_argument(std::string("date-time ") + part +
                                    " out of range: " + std::to_string(value));
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundedMilliseconds(seconds, 1e3));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(RoundedMilliseconds(minutes, 6e4));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundedMilliseconds(hours, 3.6e6));
}
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundedMilliseconds(days, 8.64e7));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t r;
    // Signed overflow is undefined in C++, so the builtin does the sum and reports whether it
    // fitted.
    if (__builtin_add_overflow(ms_, other.ms_, &r)) throw std::overflow_error("time span overflow");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t r;
    if (__builtin_sub_overflow(ms_, other.ms_, &r)) throw std::overflow_error("time span overflow");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    int64_t r;
    // Fails for one value alone, the lowest int64_t, whose magnitude is one more than the type can
    // hold.
    if (__builtin_sub_overflow(int64_t{0}, ms_, &r)) throw std::overflow_error("time span overflow");
    return TimeSpan(r);
}

// Splits the magnitude and writes the sign once in front. For 90061001 ms the parts are 1 day,
// 01:01:01 and 1 ms, which gives 1.01:01:01.0010000.
std::string TimeSpan::ToString() const {
    // The magnitude as unsigned, so the most negative span prints too.
    const uint64_t magnitude = ms_ < 0 ? 0 - static_cast<uint64_t>(ms_) : static_cast<uint64_t>(ms_);
    const uint64_t days = magnitude / kMsPerDay;
    const unsigned hours = static_cast<unsigned>(magnitude / 3600000 % 24);
    const unsigned minutes = static_cast<unsigned>(magnitude / 60000 % 60);
    const unsigned seconds = static_cast<unsigned>(magnitude / 1000 % 60);
    const unsigned millis = static_cast<unsigned>(magnitude % 1000);

    char buffer[64];
    int n = 0;
    if (ms_ < 0) buffer[n++] = '-';
    if (days > 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // Seven fraction digits: the form counts in units of 100 nanoseconds.
    if (millis > 0) std::snprintf(buffer + n, sizeof buffer - n, ".%03u0000", millis);
    return buffer;
}

std::ostream& operator<<(std::ostream& out, const TimeSpan& span) {
    return out << span.ToString();
}

// ---- DateTime ----

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    Require(month >= 1 && month <= 12, "month", month);
    const int leap = IsLeapYear(year) ? 1 : 0;
    // The difference of neighbouring entries is the month's length: February of a leap year is 60
    // - 31 = 29.
    return kDaysBeforeMonth[leap][month] - kDaysBeforeMonth[leap][month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    Require(year >= 1 && year <= 9999, "year", year);
    Require(month >= 1 && month <= 12, "month", month);
    // The month must have passed its check by now, or DaysInMonth would be the one to throw. The
    // order of the checks also decides which part is named when several are wrong.
    Require(day >= 1 && day <= DaysInMonth(year, month), "day", day);
    Require(hour >= 0 && hour <= 23, "hour", hour);
    Require(minute >= 0 && minute <= 59, "minute", minute);
    Require(second >= 0 && second <= 59, "second", second);
    Require(millisecond >= 0 && millisecond <= 999, "millisecond", millisecond);
    const int64_t days =
        DaysBeforeYear(year) + kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
    return DateTime(days * kMsPerDay + hour * int64_t{3600000} + minute * int64_t{60000} +
                    second * int64_t{1000} + millisecond);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    // Equal lengths let the loop below index both strings without a bounds test.
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape stands for a digit; anything else must match itself.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t count) {
        int v = 0;
        for (size_t i = at; i < at + count; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The shape allows impossible values such as month 13 or year 0000, so they are refused here
    // and FromParts has nothing left to throw on. The month tests must come before DaysInMonth,
    // which throws for a bad month.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    return FromParts(year, month, day, hour, minute, second);
}

DateTime DateTime::FromMillisecondsSinceYearOne(int64_t milliseconds) {
    if (milliseconds < 0 || milliseconds > kMaxMilliseconds)
        throw std::out_of_range("date-time outside years 1 to 9999");
    return DateTime(milliseconds);
}

// Peels off whole 400-, 100-, 4- and 1-year blocks, largest first, leaving n as the zero-based day
// in the year. For 31 December 2000, day 730484, the quotients are 4, 4, 24 and 4; both
// corrections cut a 4 to 3, giving year 1600 + 300 + 96 + 3 + 1 = 2000 with n = 365.
DateTime::Ymd DateTime::Civil() const {
    int64_t n = ms_ / kMsPerDay;
    const int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    const int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    int month = 1;
    while (n >= before[month]) ++month;
    return {year, month, static_cast<int>(n - before[month - 1] + 1)};
}

int DateTime::Year() const {
    return Civil().year;
}
int DateTime::Month() const {
    return Civil().month;
}
int DateTime::Day() const {
    return Civil().day;
}

// Day 0 gives 1, Monday, and day 6 gives (6 + 1) % 7 = 0, Sunday.
int DateTime::DayOfWeek() const {
    // 1 January of year 1 was a Monday.
    return static_cast<int>((ms_ / kMsPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    return static_cast<int>(ms_ / kMsPerDay - DaysBeforeYear(Year())) + 1;
}

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
    int64_t r;
    // The overflow test comes first, so the range tests judge only a true sum.
    if (__builtin_add_overflow(ms_, milliseconds, &r) || r < 0 || r > kMaxMilliseconds)
        throw std::out_of_range("date-time outside years 1 to 9999");
    return DateTime(r);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(RoundedMilliseconds(seconds, 1e3));
}
DateTime DateTime::AddDays(double days) const {
    return AddMilliseconds(RoundedMilliseconds(days, 8.64e7));
}

// Subtracts directly instead of adding the negated span, because the most negative span cannot be
// negated.
DateTime DateTime::operator-(TimeSpan span) const {
    int64_t r;
    if (__builtin_sub_overflow(ms_, span.InMilliseconds(), &r) || r < 0 || r > kMaxMilliseconds)
        throw std::out_of_range("date-time outside years 1 to 9999");
    return DateTime(r);
}

std::string DateTime::ToIsoString() const {
    const Ymd d = Civil();
    char buffer[40];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day,
                          Hour(), Minute(), Second());
    // With the fraction the text is 23 characters long, which ParseIso does not accept; only whole
    // seconds read back.
    if (Millisecond() > 0) std::snprintf(buffer + n, sizeof buffer - n, ".%03d", Millisecond());
    return buffer;
}

std::ostream& operator<<(std::ostream& out, const DateTime& time) {
    return out << time.ToIsoString();
}

}  // namespace velmora
