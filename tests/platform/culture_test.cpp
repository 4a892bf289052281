/*
 * Pins the exact texts in which the invariant and en-US cultures write dates, times and numbers,
 * and what they read back. Tables of cases feed the parameterized fixtures: one compares written
 * forms, one writes a time and parses the result, one expects refusal. Plain tests cover lookup by
 * name, custom patterns and numbers. Cultures are passed around as pointers to the shared objects
 * that Invariant() and EnUS() return, and a failed parse shows as an empty optional, not as an
 * exception.
 */
#include "platform/text/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "support/case_name.h"

namespace velmora {
namespace {

// Month, day, minute and second have one digit and the hour is past noon, so padding and the
// 12-hour clock both show: 03/07 and 14:05 against 3/7 and 2:05 PM.
const DateTime kShot = DateTime::FromParts(2024, 3, 7, 14, 5, 9);

// Expected texts for one time in one culture. The general and full forms have no field here,
// because the test joins them from these four.
struct Written {
    const Culture* culture;
    DateTime time;
    std::string shortDate, longDate, shortTime, longTime;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// type; without it a failure would print the raw bytes of the struct.
void PrintTo(const Written& w, std::ostream* os) {
    *os << w.culture->Name() << " " << w.time.ToIsoString();
}

// "invariant_2024_03_07T14_05_09_000"
std::string CultureAndTime(const Culture* c, const DateTime& t) {
    // GoogleTest accepts only letters, digits and underscores in a case name and wants it unique
    // within the suite, so a table named this way must not repeat a pair of culture and time.
    return testing::CaseName(c->Name() + " " + t.ToIsoString());
}

class CultureFormat : public ::testing::TestWithParam<Written> {};

TEST_P(CultureFormat, WritesEachForm) {
    const Written& w = GetParam();
    const Culture& c = *w.culture;
    EXPECT_EQ(c.ShortDate(w.time), w.shortDate);
    EXPECT_EQ(c.LongDate(w.time), w.longDate);
    EXPECT_EQ(c.ShortTime(w.time), w.shortTime);
    EXPECT_EQ(c.LongTime(w.time), w.longTime);
    // General is the short date and Full the long date, both followed by the long time, so both
    // keep the seconds.
    EXPECT_EQ(c.General(w.time), w.shortDate + " " + w.longTime);
    EXPECT_EQ(c.Full(w.time), w.longDate + " " + w.longTime);
}

// Midnight and noon are the edges of the 12-hour clock: hours 0 and 12 both leave 0 modulo 12 but
// must be written as 12, with AM and PM telling them apart. Year 1 is padded to 0001 even in
// en-US, where month and day are not padded.
INSTANTIATE_TEST_SUITE_P(
    Both, CultureFormat,
    ::testing::Values(
        Written{&Culture::Invariant(), kShot, "03/07/2024", "Thursday, 07 March 2024", "14:05", "14:05:09"},
        Written{&Culture::EnUS(), kShot, "3/7/2024", "Thursday, March 7, 2024", "2:05 PM", "2:05:09 PM"},
        Written{&Culture::Invariant(), DateTime::FromParts(1, 1, 1), "01/01/0001", "Monday, 01 January 0001",
                "00:00", "00:00:00"},
        Written{&Culture::EnUS(), DateTime::FromParts(1, 1, 1), "1/1/0001", "Monday, January 1, 0001",
                "12:00 AM", "12:00:00 AM"},
        Written{&Culture::EnUS(), DateTime::FromParts(2024, 12, 1, 12, 0, 5), "12/1/2024",
                "Sunday, December 1, 2024", "12:00 PM", "12:00:05 PM"},
        Written{&Culture::Invariant(), DateTime::FromParts(9999, 12, 31, 23, 59, 59), "12/31/9999",
                "Friday, 31 December 9999", "23:59", "23:59:59"}),
    [](const auto& p) { return CultureAndTime(p.param.culture, p.param.time); });

// Carries no expected text: the time is both what gets written and what must come back.
struct RoundTrip {
    const Culture* culture;
    DateTime time;
};

void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << r.culture->Name() << " " << r.time.ToIsoString();
}

class CultureRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The visit and leaving times are stored as these texts and must read back to the same second.
TEST_P(CultureRoundTrip, GeneralAndFullFormsReadBack) {
    const Culture& c = *GetParam().culture;
    const DateTime t = GetParam().time;
    // Parse gives an optional, and an empty one is unequal to t, so unreadable text fails here
    // without a separate check. The streamed text shows what was being parsed.
    EXPECT_EQ(c.Parse(c.General(t)), t) << c.General(t);
    EXPECT_EQ(c.Parse(c.Full(t)), t) << c.Full(t);
    // A date without a time reads as midnight, hence the comparison with t.Date().
    EXPECT_EQ(c.Parse(c.ShortDate(t)), t.Date()) << c.ShortDate(t);
    EXPECT_EQ(c.Parse(c.LongDate(t)), t.Date()) << c.LongDate(t);
    // A time without a date needs a day to belong to, given as the second argument. This day is
    // none of the edge times, so a date taken from elsewhere would be noticed.
    const DateTime day = DateTime::FromParts(2020, 6, 15);
    EXPECT_EQ(c.Parse(c.LongTime(t), day), day + t.TimeOfDay()) << c.LongTime(t);
    // The short time drops the seconds, so only hours and minutes can return: 23:59:59 is written
    // as 23:59 or 11:59 PM and reads back as 86340 s into the day.
    EXPECT_EQ(c.Parse(c.ShortTime(t), day), day.AddSeconds(t.Hour() * 3600 + t.Minute() * 60))
        << c.ShortTime(t);
}

// Pairs twelve times with both cultures, giving 24 cases. They sit around midnight, noon and 1 PM,
// where the 12-hour clock wraps, on leap days, at a change of year and at both ends of the
// calendar. Keep milliseconds at zero in new entries: the written forms have no place for them, so
// such a time could not read back equal.
std::vector<RoundTrip> EdgeTimes() {
    const DateTime times[] = {
        DateTime::FromParts(2024, 3, 7),
        DateTime::FromParts(2024, 3, 7, 12, 0, 0),
        DateTime::FromParts(2024, 3, 7, 23, 59, 59),
        DateTime::FromParts(2024, 3, 7, 0, 59, 1),
        DateTime::FromParts(2024, 3, 7, 12, 59, 59),
        DateTime::FromParts(2024, 3, 7, 13, 0, 0),
        DateTime::FromParts(2024, 2, 29, 9, 0, 5),
        DateTime::FromParts(2000, 2, 29, 11, 59, 59),
        DateTime::FromParts(1, 1, 1),
        DateTime::FromParts(9999, 12, 31, 23, 59, 59),
        DateTime::FromParts(2024, 12, 31, 23, 59, 59),
        DateTime::FromParts(2025, 1, 1, 0, 0, 0),
    };
    std::vector<RoundTrip> out;
    for (const Culture* c : {&Culture::Invariant(), &Culture::EnUS()})
        for (const DateTime& t : times) out.push_back({c, t});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Edges, CultureRoundTrip, ::testing::ValuesIn(EdgeTimes()),
                         [](const auto& p) { return CultureAndTime(p.param.culture, p.param.time); });

TEST(CultureTest, ParseIsLenientOnlyAboutSpacesAndLetterCase) {
    const Culture& inv = Culture::Invariant();
    const Culture& us = Culture::EnUS();
    EXPECT_EQ(inv.Parse("  03/07/2024 14:05:09 \t"), kShot);
    EXPECT_EQ(inv.Parse("03/07/2024   14:05:09"), kShot);
    // Digit counts are lenient too: the invariant culture writes two digits for these fields but
    // reads one, and en-US below reads leading zeros it does not write.
    EXPECT_EQ(inv.Parse("3/7/2024 14:5:9"), kShot);
    EXPECT_EQ(inv.Parse("THURSDAY, 07 march 2024 14:05:09"), kShot);
    EXPECT_EQ(us.Parse("3/7/2024 2:05:09 pm"), kShot);
    EXPECT_EQ(us.Parse("03/07/2024 02:05:09 PM"), kShot);
    EXPECT_EQ(us.Parse(" thursday, MARCH 7, 2024 2:05:09 PM "), kShot);
}

// The text is a C string and ends at its first zero byte, which is why the embedded zero has a
// test of its own.
struct Rejected {
    const Culture* culture;
    const char* text;
};

void PrintTo(const Rejected& r, std::ostream* os) {
    *os << r.culture->Name() << " \"" << r.text << "\"";
}

class CultureRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(CultureRejects, MalformedText) {
    EXPECT_EQ(GetParam().culture->Parse(GetParam().text), std::nullopt);
}

const Culture* const kInv = &Culture::Invariant();
const Culture* const kUs = &Culture::EnUS();

// Most rows stay close to an accepted text, so that a single flaw decides. 7 March 2024 is a
// Thursday, so Friday and Wednesday contradict the date although their patterns fit. Month and day
// take at most two digits and the year exactly four. A form that belongs to the other culture is
// refused, not guessed at.
INSTANTIATE_TEST_SUITE_P(
    Both, CultureRejects,
    ::testing::Values(Rejected{kInv, ""}, Rejected{kInv, "   "}, Rejected{kInv, "garbage"},
                      Rejected{kInv, "03/07/2024 14:05:09 x"},            // trailing garbage
                      Rejected{kInv, "03/07/2024 14:05:09.5"},            // a fraction is not written
                      Rejected{kInv, "03/07/202414:05:09"},               // the space is missing
                      Rejected{kInv, "03-07-2024 14:05:09"},              // wrong separators
                      Rejected{kInv, "Friday, 07 March 2024 14:05:09"},   // wrong day name for the date
                      Rejected{kInv, "Thursday 07 March 2024 14:05:09"},  // missing comma
                      Rejected{kInv, "Thursday, 07 Mar 2024 14:05:09"},   // short month name is not this form
                      Rejected{kInv, "02/30/2024 00:00:00"},              // impossible day
                      Rejected{kInv, "02/29/2023 00:00:00"},              // not a leap year
                      Rejected{kInv, "13/01/2024 00:00:00"},              // month 13
                      Rejected{kInv, "03/07/2024 24:00:00"},              // hour 24
                      Rejected{kInv, "03/07/2024 23:60:00"}, Rejected{kInv, "03/07/2024 23:59:60"},
                      Rejected{kInv, "03/07/24 14:05:09"},                   // two-digit year
                      Rejected{kInv, "03/07/02024 14:05:09"},                // five-digit year
                      Rejected{kInv, "003/07/2024 14:05:09"},                // three-digit month
                      Rejected{kInv, "03/07/0000 14:05:09"},                 // year 0
                      Rejected{kInv, "03/07/2024 2:05:09 PM"},               // the US form
                      Rejected{kInv, "Thursday, March 7, 2024 2:05:09 PM"},  // the US full form
                      Rejected{kInv, "2024-03-07T14:05:09"},                 // ISO
                      Rejected{kInv, "03/07/2024 -4:05:09"}, Rejected{kUs, ""},
                      Rejected{kUs, "3/7/2024 2:05:09"},      // no AM/PM
                      Rejected{kUs, "3/7/2024 0:05:09 AM"},   // hour 0 on a 12-hour clock
                      Rejected{kUs, "3/7/2024 13:05:09 PM"},  // hour 13 on a 12-hour clock
                      Rejected{kUs, "3/7/2024 2:05:09 XM"}, Rejected{kUs, "3/7/2024 2:05:09 PMX"},
                      Rejected{kUs, "3/7/2024 2:05:09 PM,"},
                      Rejected{kUs, "03/07/2024 14:05:09"},                  // the invariant form
                      Rejected{kUs, "Thursday, 07 March 2024 14:05:09"},     // the invariant full form
                      Rejected{kUs, "Wednesday, March 7, 2024 2:05:09 PM"},  // wrong day name
                      Rejected{kUs, "Thursday, Marc 7, 2024 2:05:09 PM"},    // misspelt month
                      Rejected{kUs, "Thursday, March 7 2024 2:05:09 PM"},    // missing comma
                      Rejected{kUs, "2/30/2024 2:05:09 PM"}),
    [](const auto& p) {
        return testing::CaseName(p.param.culture->Name()) + "_" + testing::CaseName(p.param.text);
    });

TEST(CultureTest, RejectsTextWithEmbeddedZero) {
    // Adding the character makes a string of 20 characters whose first 19 are a valid date. A
    // parser that stopped at the zero byte would accept it.
    const std::string text = std::string("03/07/2024 14:05:09") + '\0';
    EXPECT_EQ(Culture::Invariant().Parse(text), std::nullopt);
}

// Comparing addresses shows that a lookup hands out the shared object itself. Letter case is
// ignored, but the whole name must match: neither the prefix "en" nor the longer "invariantx"
// finds a culture.
TEST(CultureTest, FindByName) {
    EXPECT_EQ(Culture::Find("invariant"), &Culture::Invariant());
    EXPECT_EQ(Culture::Find(""), &Culture::Invariant());
    EXPECT_EQ(Culture::Find("en-US"), &Culture::EnUS());
    EXPECT_EQ(Culture::Find("EN-us"), &Culture::EnUS());
    EXPECT_EQ(Culture::Find("en"), nullptr);
    EXPECT_EQ(Culture::Find("fr-FR"), nullptr);
    EXPECT_EQ(Culture::Find("invariantx"), nullptr);
    EXPECT_EQ(Culture::Invariant().Name(), "invariant");
    EXPECT_EQ(Culture::EnUS().Name(), "en-US");
}

TEST(CultureTest, CustomPatternsAndUnknownFields) {
    // The length of a run of letters picks the form: "d" is the bare day number and "ddd" the
    // short day name. Here "hh" with "tt" turns hour 14 into 02 and PM, even in the culture whose
    // own forms use 24 hours.
    EXPECT_EQ(Culture::Invariant().Format(kShot, "ddd d MMM, hh:mm:ss tt"), "Thu 7 Mar, 02:05:09 PM");
    // A run length without a meaning throws instead of being copied into the text.
    EXPECT_THROW(Culture::Invariant().Format(kShot, "yy"), std::invalid_argument);
    EXPECT_THROW(Culture::Invariant().Format(kShot, "ttt"), std::invalid_argument);
}

// Both cultures use a point and no thousands separators. A negative digit count acts as 0.
TEST(CultureTest, FixedNumbers) {
    for (const Culture* c : {&Culture::Invariant(), &Culture::EnUS()}) {
        EXPECT_EQ(c->FormatFixed(59.9, 2), "59.90");
        EXPECT_EQ(c->FormatFixed(0, 2), "0.00");
        EXPECT_EQ(c->FormatFixed(60.004, 2), "60.00");
        EXPECT_EQ(c->FormatFixed(-12.3456, 3), "-12.346");
        EXPECT_EQ(c->FormatFixed(1234567.0, 0), "1234567");
        EXPECT_EQ(c->FormatFixed(0.4, -1), "0");
        EXPECT_EQ(c->FormatFixed(NAN, 2), "NaN");
        EXPECT_EQ(c->FormatFixed(INFINITY, 2), "Infinity");
        EXPECT_EQ(c->FormatFixed(-INFINITY, 2), "-Infinity");
        // 1e300 has 301 digits before the point; the point and two decimals make 304, so the
        // result must not be cut to a small buffer.
        EXPECT_EQ(c->FormatFixed(1e300, 2).size(), 304u);
    }
}

// Floats in the general form with the fewest digits that read back, as the countdown's log lines show them.
TEST(CultureTest, GeneralNumbers) {
    // Exponents begin below 0.0001 and at 1E+09. Eight digits suffice for 123456792: floats there
    // lie 8 apart, so 123456790 still reads back as the same value. 999999999 has no float of its
    // own and becomes 1e9 before it is formatted.
    const std::pair<float, const char*> cases[] = {
        {120.f, "120"},
        {500.f, "500"},
        {10800.f, "10800"},
        {-400.f, "-400"},
        {0.f, "0"},
        {-0.f, "-0"},
        {0.5f, "0.5"},
        {10798.5f, "10798.5"},
        {10798.505859375f, "10798.506"},
        {0.1f, "0.1"},
        {1.f / 3.f, "0.33333334"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.000012345f, "-1.2345E-05"},
        {123456792.f, "123456790"},
        {999999999.f, "1E+09"},
        {1e9f, "1E+09"},
        {16777216.f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-45f, "1E-45"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const Culture* c : {&Culture::Invariant(), &Culture::EnUS()})
        for (const auto& [value, text] : cases) EXPECT_EQ(c->FormatGeneral(value), text) << value;
}

TEST(CultureTest, WholeNumbers) {
    // Outer spaces, one sign and leading zeros are accepted, and "05" is decimal 5. A value one
    // past the int range gives nothing instead of wrapping round. The minimum is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"05", 5},
        {"-05", -5},
        {"+7", 7},
        {" 300 ", 300},
        {"-00", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Culture::Invariant().ParseInt(text), value) << text;
}

}  // namespace
}  // namespace velmora
