/*
 * Converts doubles and floats to and from text with the C library's printf and strtod families,
 * giving results in the shape std::to_chars and std::from_chars use. Writing without a precision
 * goes through Write, which settles NaN, infinity and zero first, has Shortest search for the
 * digits, lays them out with Fixed or Scientific, and copies the text out with Put. Writing with a
 * precision goes straight to snprintf. Reading goes through Read, which decides by its own scan
 * how much of the range is a number and only then hands a copy of that part to the C library. No
 * state is kept between calls.
 */
#include "platform/text/charconv_fallback.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace velmora::charconv_fallback {

namespace {

// The decimal digits of a finite, non-zero magnitude and the exponent of the first one:
// value = 0.d1 d2 d3 ... x 10^(exponent + 1).
struct Digits {
    std::string digits;
    int exponent = 0;
};

// The mantissa goes in as a whole number, such as "15e-2" for 0.15, so the text has no decimal
// point for a locale to change. A float must be read by strtof: reading it as a double and
// narrowing would round twice and could land on a neighbouring float.
template <class T>
bool ReadsBack(uint64_t mantissa, int exponent, T value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), exponent);
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr) == value;
    else
        return std::strtod(text, nullptr) == value;
}

// The fewest digits that read back as the value; of those, the nearest to it. printf rounds correctly, so
// its digits at each length are the nearest there; where the value sits at a power of two its interval is
// lopsided, and a neighbour of the rounded digits may read back when they do not.
template <class T>
Digits Shortest(T value) {
    // Nine significant digits are enough to tell any two floats apart, and seventeen any two
    // doubles, so the search need not go further.
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    const double magnitude = std::fabs(static_cast<double>(value));
    for (int p = 1; p <= most; ++p) {
        char sci[64];
        std::snprintf(sci, sizeof sci, "%.*e", p - 1, magnitude);
        uint64_t m = 0;
        const char* c = sci;
        // Only digits are collected, so whatever separator printf puts after the first one is
        // skipped. The loop stops at 'e', which leaves c + 1 at the signed exponent.
        for (; *c && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9') m = m * 10 + static_cast<uint64_t>(*c - '0');
        const int x = std::atoi(c + 1);
        // For 0.15 at p = 2 printf gives "1.5e-01": m is 15, x is -1 and shift is -2, so the
        // candidate is 15 x 10^-2.
        const int shift = x - (p - 1);  // value ~ m x 10^shift
        // low and high bound the numbers of exactly p digits (10 and 100 for p = 2). The
        // neighbours m + 1 and m - 1 are tried only inside them, so a candidate never changes its
        // digit count.
        uint64_t low = 1;
        for (int i = 1; i < p; ++i) low *= 10;
        const uint64_t high = low * 10;
        const T target = static_cast<T>(magnitude);
        uint64_t found = 0;
        if (ReadsBack(m, shift, target))
            found = m;
        else if (m + 1 < high && ReadsBack(m + 1, shift, target))
            found = m + 1;
        else if (m - 1 >= low && ReadsBack(m - 1, shift, target))
            found = m - 1;
        // Zero can stand for "nothing found" because the value is never zero here, so its first
        // digit and with it m are at least 1. At the full length the rounded digits are taken as
        // they are.
        if (found == 0 && p < most) continue;
        if (found == 0) found = m;
        Digits d;
        d.digits = std::to_string(found);
        // The exponent is worked out from the full digit count, so this has to come before
        // trailing zeros are dropped. Dropping them leaves the first digit, and so the exponent,
        // where it was.
        d.exponent = shift + static_cast<int>(d.digits.size()) - 1;
        while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
        return d;
    }
    return {};
}

// A single digit gets no point, and the exponent has a sign and at least two digits: digits "15"
// with exponent -1 give "1.5e-01", and "1" with exponent 9 gives "1e+09".
std::string Scientific(const Digits& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out.append(".").append(d.digits, 1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out.append(e);
}

// A whole number is written with all its digits, as it is exactly (1e23 is 99999999999999991611392): the
// same length as the shortest digits padded with zeros.
std::string Fixed(const Digits& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    const int point = d.exponent + 1;  // digits before the decimal point
    std::string out;
    // For 0.0015 the digits are "15" and the exponent -3, so point is -2 and two zeros go between
    // "0." and the digits.
    if (point <= 0) return out.append("0.").append(static_cast<size_t>(-point), '0').append(d.digits);
    if (point >= count) {
        // Room for point digits, the terminating null that snprintf writes, and one spare. The
        // string is then cut to the length printf reports, which can be below point: 1e23 has
        // point 24 but prints 23 digits.
        out.resize(static_cast<size_t>(point) + 2);
        const int n = std::snprintf(out.data(), out.size(), "%.0f", magnitude);
        out.resize(static_cast<size_t>(std::max(n, 0)));
        return out;
    }
    // The point falls inside the digits: 12.5 has digits "125" and point 2, giving "12", "." and
    // "5".
    out.append(d.digits, 0, static_cast<size_t>(point));
    out += '.';
    return out.append(d.digits, static_cast<size_t>(point));
}

// All or nothing: when the text does not fit, the buffer is left untouched and last is returned
// with the error. An exact fit is accepted, since no terminating null is written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// NaN, infinity and zero are written alike in every format.
template <class T>
bool Special(T value, std::string& out) {
    // signbit is used rather than a comparison with zero because a NaN compares false with
    // everything, yet its sign is written.
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        out = negative ? "-nan" : "nan";
    else if (std::isinf(value))
        out = negative ? "-inf" : "inf";
    else
        return false;
    return true;
}

// With shortestOfTwo set, the layout is chosen by length and fmt plays no part. Zero must be dealt
// with before Shortest, which relies on a non-zero first digit; its sign is kept, so negative zero
// gives "-0".
template <class T>
std::to_chars_result Write(char* first, char* last, T value, std::chars_format fmt, bool shortestOfTwo) {
    std::string out;
    if (Special(value, out)) return Put(first, last, out);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) {
        if (fmt == std::chars_format::scientific && !shortestOfTwo) return Put(first, last, sign + "0e+00");
        return Put(first, last, sign + "0");
    }
    const Digits d = Shortest(value);
    const double magnitude = std::fabs(static_cast<double>(value));
    if (shortestOfTwo) {
        // The sign adds the same to both, so it is left out of the comparison. 10000 ties at five
        // characters with "1e+04" and stays fixed, while 100000 loses to "1e+05".
        std::string fixed = Fixed(d, magnitude), sci = Scientific(d);
        return Put(first, last, sign + (sci.size() < fixed.size() ? sci : fixed));
    }
    if (fmt == std::chars_format::scientific) return Put(first, last, sign + Scientific(d));
    if (fmt == std::chars_format::fixed) return Put(first, last, sign + Fixed(d, magnitude));
    // general: printf's %g choice at its default precision of 6, with the shortest digits.
    const int x = d.exponent;
    // 123456 has exponent 5 and stays fixed, 1234567 has exponent 6 and becomes "1.234567e+06". At
    // the small end 0.0001 is still fixed and 0.00001 becomes "1e-05".
    return Put(first, last, sign + (x < -4 || x >= 6 ? Scientific(d) : Fixed(d, magnitude)));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// word must be in lower-case letters. Setting bit 0x20 lowers an ASCII letter and turns no other
// character into one. The end is checked before each character is read, as the range need not be
// null-terminated.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// value is assigned only on success. Bad input returns first, while a number out of range returns
// the position after it, so a caller can step over it.
template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value, std::chars_format fmt) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    // Infinity and NaN, in any case.
    if (StartsWithNoCase(p, last, "inf")) {
        // The longer word is preferred, but a partial one still counts as "inf": "infinix"
        // consumes three characters.
        const char* end = p + (StartsWithNoCase(p, last, "infinity") ? 8 : 3);
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {end, std::errc()};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        const char* end = p + 3;
        // A bracketed tag after "nan" is consumed only when it is closed and holds just letters,
        // digits and underscores. Otherwise the end stays right after "nan".
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (IsDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q != last && *q == ')') end = q + 1;
        }
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {end, std::errc()};
    }
    if (fmt == std::chars_format::hex) return {first, std::errc::invalid_argument};
    const char* digitsStart = p;
    // Digits on either side of the point are enough, so "5." and ".5" are read and "." is not.
    // nonZero later tells a written zero such as "0.000" from a number too small to hold.
    bool anyDigit = false, nonZero = false;
    for (; p != last && IsDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && IsDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    // general contains both the scientific and the fixed bits, so its exponent is optional. With
    // scientific alone the exponent is required, and with fixed alone it is left unread.
    const bool exponentAllowed = (fmt & std::chars_format::scientific) == std::chars_format::scientific;
    const bool exponentNeeded =
        exponentAllowed && (fmt & std::chars_format::fixed) != std::chars_format::fixed;
    if (exponentAllowed && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // An 'e' belongs to the number only if digits follow. In the general format "1e+" reads as
        // 1 and the returned position is at the 'e'.
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        } else if (exponentNeeded) {
            return {first, std::errc::invalid_argument};
        }
    } else if (exponentNeeded) {
        return {first, std::errc::invalid_argument};
    }
    // The copy supplies the terminating null strtod needs and keeps it from reading past the
    // accepted part: with the fixed format "1e5" is cut to "1".
    const std::string text(digitsStart, p);
    T read;
    if constexpr (sizeof(T) == sizeof(float))
        read = std::strtof(text.c_str(), nullptr);
    else
        read = std::strtod(text.c_str(), nullptr);
    // Too large becomes infinity, too small becomes zero: neither is the number written.
    if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    // Applying the sign after the conversion lets "-0" come out as negative zero.
    value = negative ? -read : read;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Write(first, last, value, std::chars_format::general, true);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return Write(first, last, value, std::chars_format::general, true);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format fmt) {
    return Write(first, last, value, fmt, false);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format fmt) {
    return Write(first, last, value, fmt, false);
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format fmt, int precision) {
    std::string out;
    if (Special(value, out)) return Put(first, last, out);
    if (precision < 0) precision = 6;
    const char* form = fmt == std::chars_format::fixed        ? "%.*f"
                       : fmt == std::chars_format::scientific ? "%.*e"
                                                              : "%.*g";
    // The first call only measures. The length depends on value and precision and can exceed 300
    // characters for a large double in fixed form, so the string is sized from it, with one more
    // for the null that is cut off afterwards.
    const int n = std::snprintf(nullptr, 0, form, precision, value);
    out.resize(static_cast<size_t>(n) + 1);
    std::snprintf(out.data(), out.size(), form, precision, value);
    out.resize(static_cast<size_t>(n));
    return Put(first, last, out);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value, std::chars_format fmt) {
    return Read(first, last, value, fmt);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value, std::chars_format fmt) {
    return Read(first, last, value, fmt);
}

}  // namespace velmora::charconv_fallback
