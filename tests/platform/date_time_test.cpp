/*
 * Checks the calendar and span arithmetic that DateTime and TimeSpan do in whole milliseconds,
 * with the texts they produce. Parameterized tables hold the edge dates and span texts; loops and
 * plain tests cover the rest. Failures are told apart by type: impossible parts and NaN give
 * invalid_argument, leaving the calendar or converting too large a real number gives out_of_range,
 * and span arithmetic past 64 bits gives overflow_error. ParseIso alone reports bad input with an
 * empty optional.
 */
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "support/case_name.h"

namespace velmora {
namespace {

// Fields stand in the order FromParts takes them, so a table row reads like a call.
struct Parts {
    int y, mo, d, h, mi, s, ms;
};

// Formats the parts without DateTime, so a fault in the class under test cannot garble case names
// or failure messages.
std::string WrittenDate(const Parts& p) {
    char text[48];
    // A row such as 2024-12-31T07:08:09.010 takes 23 characters. The widths pad but do not limit,
    // so longer numbers rely on snprintf cutting at the buffer's size.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", p.y, p.mo, p.d, p.h, p.mi, p.s,
                  p.ms);
    return text;
}
void PrintTo(const Parts& p, std::ostream* os) {
    *os << WrittenDate(p);
}

class DateTimeParts : public ::testing::TestWithParam<Parts> {};

TEST_P(DateTimeParts, ReadBackAsBuilt) {
    const Parts p = GetParam();
    const DateTime t = DateTime::FromParts(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms);
    EXPECT_EQ(t.Year(), p.y);
    EXPECT_EQ(t.Month(), p.mo);
    EXPECT_EQ(t.Day(), p.d);
    EXPECT_EQ(t.Hour(), p.h);
    EXPECT_EQ(t.Minute(), p.mi);
    EXPECT_EQ(t.Second(), p.s);
    EXPECT_EQ(t.Millisecond(), p.ms);
    EXPECT_EQ(t.Date(), DateTime::FromParts(p.y, p.mo, p.d));
}

// Counting 1 January of year 1 as day 0, 31 December 400 is day 146096, exactly 4 x 36524.
// Splitting days into centuries of that length yields 4 there, though a 400-year cycle has only
// centuries 0 to 3. The next day, in 401, opens a new cycle.
INSTANTIATE_TEST_SUITE_P(Edges, DateTimeParts,
                         ::testing::Values(Parts{1, 1, 1, 0, 0, 0, 0}, Parts{9999, 12, 31, 23, 59, 59, 999},
                                           Parts{2024, 2, 29, 12, 0, 0, 0}, Parts{2000, 2, 29, 23, 59, 59, 1},
                                           Parts{1900, 2, 28, 0, 0, 1, 0}, Parts{2024, 12, 31, 7, 8, 9, 10},
                                           Parts{400, 12, 31, 0, 0, 0, 0}, Parts{401, 1, 1, 0, 0, 0, 0}),
                         [](const auto& p) { return testing::CaseName(WrittenDate(p.param)); });

TEST(DateTimeTest, ImpossiblePartsThrow) {
    // Each row has one impossible part, which must throw and not roll over: hour 24 is not the
    // next day. 1900 divides by 100 but not by 400, so it has no 29 February.
    const Parts bad[] = {{0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
                         {1900, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
                         {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},
                         {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
                         {2024, 1, 1, -1, 0, 0, 0}};
    for (const Parts& p : bad)
        EXPECT_THROW(DateTime::FromParts(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms), std::invalid_argument)
            << p.y << "-" << p.mo << "-" << p.d << " " << p.h << ":" << p.mi << ":" << p.s << "." << p.ms;
}

// Walking day by day across the century and leap-year rules must meet every date exactly once, in order.
TEST(DateTimeTest, CalendarIsContinuousAcrossLeapRules) {
    // Each start covers five years. 1896 reaches 1900 and 2096 reaches 2100, which are not leap
    // years; 1999 and 2399 pass 2000 and 2400, which are. The first and last starts touch the ends
    // of the calendar.
    for (int startYear : {1, 1896, 1999, 2096, 2399, 9995}) {
        DateTime t = DateTime::FromParts(startYear, 1, 1);
        // Read once and then counted on by hand, so the walk proves only that weekdays follow each
        // other; the fixed dates in the next test settle which day it is.
        int dayOfWeek = t.DayOfWeek();
        for (int y = startYear; y < startYear + 5; ++y) {
            for (int m = 1; m <= 12; ++m) {
                for (int d = 1; d <= DateTime::DaysInMonth(y, m); ++d) {
                    // ASSERT ends the test at the first wrong day; otherwise each later day would
                    // most likely fail as well.
                    ASSERT_EQ(t, DateTime::FromParts(y, m, d));
                    ASSERT_EQ(t.Year(), y);
                    ASSERT_EQ(t.Month(), m);
                    ASSERT_EQ(t.Day(), d);
                    ASSERT_EQ(t.DayOfWeek(), dayOfWeek);
                    dayOfWeek = (dayOfWeek + 1) % 7;
                    // AddDays would throw here, as no day follows. The break leaves only the
                    // innermost loop, but the month and year loops are on their last turn too.
                    if (y == 9999 && m == 12 && d == 31) break;
                    t = t.AddDays(1);
                }
            }
        }
    }
}

// Weekdays run from Sunday as 0 to Saturday as 6. Day of year starts at 1: 1 March 2023 is 31 + 28
// + 1 = 60.
TEST(DateTimeTest, DaysOfWeekAndYear) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1);       // Monday
    EXPECT_EQ(DateTime::FromParts(2000, 1, 1).DayOfWeek(), 6);    // Saturday
    EXPECT_EQ(DateTime::FromParts(2024, 3, 7).DayOfWeek(), 4);    // Thursday
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31).DayOfWeek(), 5);  // Friday
    EXPECT_EQ(DateTime::FromParts(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::FromParts(2023, 3, 1).DayOfYear(), 60);
}

TEST(DateTimeTest, Arithmetic) {
    const DateTime quit = DateTime::FromParts(2024, 12, 31, 22, 0, 0);
    const DateTime back = DateTime::FromParts(2025, 1, 2, 0, 0, 5);
    const TimeSpan away = back - quit;
    // Two hours to midnight, the whole of 1 January and five seconds more.
    EXPECT_EQ(away.TotalSeconds(), 26 * 3600 + 5);
    EXPECT_EQ(quit + away, back);
    EXPECT_EQ(back - away, quit);
    EXPECT_EQ(quit - back, -away);
    EXPECT_EQ(quit.AddSeconds(0.0004), quit);  // rounds to the millisecond
    EXPECT_EQ(quit.AddSeconds(0.0006).Millisecond(), 1);
    // 2024 is a leap year, so 366 days back is the same date a year earlier.
    EXPECT_EQ(quit.AddDays(-366), DateTime::FromParts(2023, 12, 31, 22, 0, 0));
    EXPECT_LT(quit, back);
}

TEST(DateTimeTest, LeavingTheCalendarThrows) {
    EXPECT_THROW(DateTime::MaxValue().AddMilliseconds(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::FromMilliseconds(1), std::out_of_range);
    // 1e300 days fits no 64-bit count, so the size must be checked before the conversion to an
    // integer, which would be undefined.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(std::nan("")), std::invalid_argument);
    EXPECT_EQ(DateTime::MaxValue(), DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999));
}

TEST(DateTimeTest, ParseIso) {
    EXPECT_EQ(DateTime::ParseIso("2024-03-07T14:05:09"), DateTime::FromParts(2024, 3, 7, 14, 5, 9));
    EXPECT_EQ(DateTime::ParseIso("0001-01-01T00:00:00"), DateTime::MinValue());
    EXPECT_EQ(DateTime::ParseIso("9999-12-31T23:59:59"), DateTime::FromParts(9999, 12, 31, 23, 59, 59));
    // Unlike Culture::Parse, this takes fixed widths and no outer spaces. "+024" fills the four
    // places of the year but is refused, though common number readers would take the sign.
    for (const char* bad :
         {"", "2024-03-07", "2024-03-07 14:05:09", "2024-3-07T14:05:09", "2024-03-07T14:05:09Z",
          "2024-02-30T00:00:00", "2023-02-29T00:00:00", "0000-01-01T00:00:00", "2024-13-01T00:00:00",
          "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-01-01T00:00:60", "+024-01-01T00:00:00",
          " 2024-01-01T00:00:00"})
        EXPECT_EQ(DateTime::ParseIso(bad), std::nullopt) << bad;
}

TEST(DateTimeTest, IsoText) {
    EXPECT_EQ(DateTime::FromParts(7, 3, 1, 4, 5, 6).ToIsoString(), "0007-03-01T04:05:06");
    // The fraction appears only when the milliseconds are not zero, padded to three digits.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 1, 4, 5, 6, 70).ToIsoString(), "2024-03-01T04:05:06.070");
}

struct SpanText {
    int64_t ms;
    const char* text;
};

void PrintTo(const SpanText& s, std::ostream* os) {
    *os << s.ms << " ms as \"" << s.text << "\"";
}

class TimeSpanText : public ::testing::TestWithParam<SpanText> {};

TEST_P(TimeSpanText, ConstantForm) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(GetParam().ms).ToString(), GetParam().text);
}

// Unit lengths in milliseconds. They are 64-bit because 10000 * kD is 864,000,000,000, too large
// for an int.
constexpr int64_t kS = 1000, kM = 60 * kS, kH = 60 * kM, kD = 24 * kH;

// One minus sign covers the whole span, days appear only when not zero, and a fraction always has
// seven digits although milliseconds fill just three. INT64_MIN has no positive counterpart, so
// its text cannot come from negating the count first.
INSTANTIATE_TEST_SUITE_P(Spans, TimeSpanText,
                         ::testing::Values(SpanText{0, "00:00:00"}, SpanText{90 * kS, "00:01:30"},
                                           SpanText{5 * kH + 7 * kM + 9 * kS, "05:07:09"},
                                           SpanText{2 * kD + 5 * kH + 7 * kM + 9 * kS, "2.05:07:09"},
                                           SpanText{kD + 2 * kH + 5 * kS, "1.02:00:05"},
                                           SpanText{-(5 * kH + 30 * kM), "-05:30:00"},
                                           SpanText{-(3 * kD + kS), "-3.00:00:01"},
                                           SpanText{1500, "00:00:01.5000000"},
                                           SpanText{-1, "-00:00:00.0010000"},
                                           SpanText{10000 * kD, "10000.00:00:00"},
                                           SpanText{INT64_MIN, "-106751991167.07:12:55.8080000"}),
                         [](const auto& p) { return testing::CaseName(p.param.text); });

TEST(TimeSpanTest, PartsCarryTheSign) {
    // Parts are cut towards zero, not floored, so each one is negative and together they add up to
    // the span.
    const TimeSpan t = -TimeSpan::FromMilliseconds(kD + 2 * kH + 3 * kM + 4 * kS + 5);
    EXPECT_EQ(t.Days(), -1);
    EXPECT_EQ(t.Hours(), -2);
    EXPECT_EQ(t.Minutes(), -3);
    EXPECT_EQ(t.Seconds(), -4);
    EXPECT_EQ(t.Milliseconds(), -5);
    const TimeSpan u = TimeSpan::FromMilliseconds(49 * kH + 30 * kM);
    // 49.5 hours split into 2 days and 1 hour, while the Total functions give the whole span in
    // one unit.
    EXPECT_EQ(u.Days(), 2);
    EXPECT_EQ(u.Hours(), 1);
    EXPECT_DOUBLE_EQ(u.TotalHours(), 49.5);
    EXPECT_DOUBLE_EQ(u.TotalMinutes(), 49.5 * 60);
    EXPECT_DOUBLE_EQ(u.TotalDays(), 49.5 / 24);
}

TEST(TimeSpanTest, FromRealNumbersRoundsToTheMillisecond) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).InMilliseconds(), 0);
    // Half a millisecond rounds away from zero, on both sides.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).InMilliseconds(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).InMilliseconds(), -1);
    EXPECT_EQ(TimeSpan::FromSeconds(7384).ToString(), "02:03:04");
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).InMilliseconds(), 90 * kS);
    EXPECT_EQ(TimeSpan::FromHours(-2).InMilliseconds(), -2 * kH);
    EXPECT_EQ(TimeSpan::FromDays(0.5).InMilliseconds(), 12 * kH);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromDays(-1e300), std::out_of_range);
}

TEST(TimeSpanTest, OverflowThrows) {
    const TimeSpan big = TimeSpan::FromMilliseconds(INT64_MAX);
    EXPECT_THROW(big + TimeSpan::FromMilliseconds(1), std::overflow_error);
    // Negating the largest count gives INT64_MIN + 1, so subtracting 1 would still fit and 2 is
    // the first amount that does not.
    EXPECT_THROW(-big - TimeSpan::FromMilliseconds(2), std::overflow_error);
    EXPECT_THROW(-TimeSpan::FromMilliseconds(INT64_MIN), std::overflow_error);
    EXPECT_LT(-big, big);
}

}  // namespace
}  // namespace velmora
