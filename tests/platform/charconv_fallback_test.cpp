// The number forms of the browser build's standard library stand-in must be the standard library's own:
// preferences, logs and content round-trip through them. Each value is written and read by both here.
#include "platform/text/charconv_fallback.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fb = charconv_fallback;

// The shortest text that reads back as v. The result is built from b to r.ptr because to_chars
// writes no closing zero. 512 bytes are enough for the longest form used here: 5e-324 in fixed
// form takes 326 characters.
template <class T>
std::string Standard(T v) {
    char b[512];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}
// The same call on the fallback, so that a test can compare the two texts character by character.
template <class T>
std::string Fallback(T v) {
    char b[512];
    auto r = fb::ToChars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}
// A named format can give another text than the call without one, which takes the shorter of the
// fixed and scientific forms: 0.0001 comes out as "1e-04", five characters against six.
template <class T>
std::string Standard(T v, std::chars_format f) {
    char b[512];
    auto r = std::to_chars(b, b + sizeof b, v, f);
    return std::string(b, r.ptr);
}
template <class T>
std::string Fallback(T v, std::chars_format f) {
    char b[512];
    auto r = fb::ToChars(b, b + sizeof b, v, f);
    return std::string(b, r.ptr);
}

// For a floating-point type min() is the smallest positive normal number, not the most negative
// one; denorm_min() is the smallest number above zero.
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kDenorm = std::numeric_limits<double>::denorm_min();

// Numbers the game writes (times, scales, prices, frame steps) and the corners of the format: powers of
// ten where fixed and scientific forms trade places, powers of two where the rounding interval is
// lopsided, the extremes.
const std::vector<double> kDoubles = {0.0,
                                      -0.0,
                                      1.0,
                                      -1.0,
                                      0.5,
                                      0.1,
                                      0.2,
                                      0.3,
                                      1.0 / 3,
                                      2.0 / 3,
                                      10800,
                                      3599.5,
                                      1e-6,
                                      1e-5,
                                      1e-4,
                                      1e-3,
                                      0.0001,
                                      123.456,
                                      1e15,
                                      1e16,
                                      1e21,
                                      1e22,
                                      1e23,
                                      123456789,
                                      1234567890123456789.0,
                                      9007199254740993.0,
                                      5e-324,
                                      0.1 + 0.2,
                                      kMin,
                                      kMax,
                                      kDenorm,
                                      1.7976931348623157e308,
                                      2.2250738585072014e-308,
                                      9.5367431640625e-07,
                                      std::ldexp(1.0, 60),
                                      std::ldexp(1.0, -60),
                                      std::ldexp(1.0, 1000),
                                      std::ldexp(1.0, -1000),
                                      4.35,
                                      100,
                                      1000,
                                      12000,
                                      0.016666666666666666,
                                      1.0 / 60,
                                      299792458,
                                      -273.15,
                                      6.02214076e23};

class CharconvFallbackDoubles : public ::testing::TestWithParam<double> {};

// Comparing texts rather than values also catches a lost sign of -0.0 or an exponent written with
// another number of digits.
TEST_P(CharconvFallbackDoubles, WritesTheShortestFormsAsTheStandardLibrary) {
    const double v = GetParam();
    EXPECT_EQ(Fallback(v), Standard(v));
    EXPECT_EQ(Fallback(v, std::chars_format::scientific), Standard(v, std::chars_format::scientific));
    EXPECT_EQ(Fallback(v, std::chars_format::fixed), Standard(v, std::chars_format::fixed));
    EXPECT_EQ(Fallback(v, std::chars_format::general), Standard(v, std::chars_format::general));
}

TEST_P(CharconvFallbackDoubles, WritesFixedDecimalsAsTheStandardLibrary) {
    // Culture::FormatFixed: up to 99 decimals.
    const double v = GetParam();
    // Rounding must follow the exact binary value: 4.35 is stored slightly below 4.35, so one
    // decimal gives "4.3". With 17 decimals 0.1 shows its stored digits, 0.10000000000000001. The
    // longest text, kMax with 99 decimals, takes 309 + 1 + 99 = 409 characters and fits the
    // buffers.
    for (int decimals : {0, 1, 2, 3, 6, 17, 99}) {
        char a[512], b[512];
        auto ra = fb::ToChars(a, a + sizeof a, v, std::chars_format::fixed, decimals);
        auto rb = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimals);
        EXPECT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << decimals << " decimals";
    }
}

// The text comes from the standard library, so a fault in the fallback's writing cannot hide one
// in its reading.
TEST_P(CharconvFallbackDoubles, ReadsItsOwnTextBackAsTheStandardLibrary) {
    const double v = GetParam();
    const std::string text = Standard(v);
    // 7 is not among the values, so a reader that leaves its result untouched is noticed.
    double a = 7, b = 7;
    auto ra = fb::FromChars(text.data(), text.data() + text.size(), a);
    auto rb = std::from_chars(text.data(), text.data() + text.size(), b);
    EXPECT_EQ(ra.ec, rb.ec);
    EXPECT_EQ(ra.ptr - text.data(), rb.ptr - text.data());
    // -0.0 and 0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(a), std::signbit(b));
    // The shortest form is exact on reading back, so plain equality is right here.
    EXPECT_EQ(a, v);
}

// Case names that show the value: "3_0p1" is case 3, 0.1.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& p) {
    std::string name = std::to_string(p.index) + "_";
    // Test names may hold only letters, digits and underscores: -273.15 becomes m273p15 and 1e+16
    // becomes 1eP16. The index in front keeps names apart when a value is listed twice, as 1e-4
    // and 0.0001 are.
    for (char c : Standard(p.param)) name += c == '.' ? 'p' : c == '-' ? 'm' : c == '+' ? 'P' : c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Values, CharconvFallbackDoubles, ::testing::ValuesIn(kDoubles), CaseName<double>);

// Culture::FormatGeneral takes a float's shortest scientific digits; content fields go through the
// shortest float form.
const std::vector<float> kFloats = {
    0.f,     1.f,      0.1f,    0.3f,  1.2f, 1e-6f,  3.4028235e38f, 1e-45f, 1.17549435e-38f, 16.f,
    10800.f, 3599.99f, 1.f / 3, 0.05f, 1e7f, 1.5e9f, 123456.79f,    -2.5f,  16777217.f,      9.99999997e-07f};

class CharconvFallbackFloats : public ::testing::TestWithParam<float> {};

// The value has to stay a float all the way: 0.1f is "0.1" as a float, but 0.10000000149011612
// once widened to a double.
TEST_P(CharconvFallbackFloats, WritesTheShortestFormsAsTheStandardLibrary) {
    const float v = GetParam();
    EXPECT_EQ(Fallback(v), Standard(v));
    // The scientific form is compared without its sign, so -2.5 is tested as 2.5; the line above
    // covers the sign.
    EXPECT_EQ(Fallback(std::fabs(v), std::chars_format::scientific),
              Standard(std::fabs(v), std::chars_format::scientific));
    // Both read straight into a float. Going through a double would round twice and could end on a
    // neighbouring float.
    float a = 7, b = 7;
    const std::string text = Standard(v);
    fb::FromChars(text.data(), text.data() + text.size(), a);
    std::from_chars(text.data(), text.data() + text.size(), b);
    EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Values, CharconvFallbackFloats, ::testing::ValuesIn(kFloats), CaseName<float>);

struct ReadCase {
    const char* text;
    std::chars_format format;
};
// The quotes make an empty text or a leading space visible in a failure message. The format is an
// enum class, so it needs the cast to be printed.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" format " << int(c.format);
}

class CharconvFallbackReading : public ::testing::TestWithParam<ReadCase> {};

// What is accepted, how far it reads, and what is refused, as the standard library decides.
TEST_P(CharconvFallbackReading, AcceptsAndRefusesAsTheStandardLibrary) {
    const std::string text = GetParam().text;
    const std::chars_format f = GetParam().format;
    // Both start from the same 7, so they still compare equal when a refused text leaves them
    // untouched.
    double a = 7, b = 7;
    auto ra = fb::FromChars(text.data(), text.data() + text.size(), a, f);
    auto rb = std::from_chars(text.data(), text.data() + text.size(), b, f);
    EXPECT_EQ(ra.ec, rb.ec);
    // How far the reader got counts as much as the value: "1E5x" stops after three characters,
    // "1e" after one because no exponent follows, and "0x10" after the 0.
    EXPECT_EQ(ra.ptr - text.data(), rb.ptr - text.data());
    // NaN is unequal even to itself, so it needs its own check.
    if (std::isnan(b))
        EXPECT_TRUE(std::isnan(a));
    else
        EXPECT_EQ(a, b);
}

constexpr auto G = std::chars_format::general, S = std::chars_format::scientific,
               F = std::chars_format::fixed;
// The format decides what counts as a number: "1e5" read as fixed is 1 and stops before the e,
// while "1.5" read as scientific is refused for want of an exponent. "+1" and " 1" are refused
// too, since from_chars takes neither a plus sign nor leading space. No name function is given, so
// GoogleTest numbers these cases.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharconvFallbackReading,
    ::testing::Values(ReadCase{"12", G}, ReadCase{"-0.5", G}, ReadCase{"1e-3", G}, ReadCase{".5", G},
                      ReadCase{"5.", G}, ReadCase{"+1", G}, ReadCase{" 1", G}, ReadCase{"0x10", G},
                      ReadCase{"1e", G}, ReadCase{"1e+", G}, ReadCase{"1E5x", G}, ReadCase{"inf", G},
                      ReadCase{"-Infinity", G}, ReadCase{"nan", G}, ReadCase{"NaN(123)", G},
                      ReadCase{"1e400", G}, ReadCase{"1e-400", G}, ReadCase{"", G}, ReadCase{"-", G},
                      ReadCase{".", G}, ReadCase{"1e5", F}, ReadCase{"1.5", S}, ReadCase{"1.5e2", S},
                      ReadCase{"0.000", G}, ReadCase{"4.9406564584124654e-324", G}, ReadCase{"1,5", G}));

// "123.456" needs seven characters and the buffer has four. As with std::to_chars, the error comes
// with a pointer to the buffer's end; what the buffer then holds is not specified, so it is not
// checked.
TEST(CharconvFallback, SaysWhenTheBufferIsTooSmall) {
    char b[4];
    auto r = fb::ToChars(b, b + sizeof b, 123.456);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, b + sizeof b);
}

}  // namespace
}  // namespace velmora
