/*
 * Writes and reads date-times by letter patterns, and formats and parses numbers, for two built-in
 * cultures. Walk splits a pattern into literals and letter runs; Format and ParseExact both run on
 * it, so one pattern serves for writing and for reading. Parse tries the culture's six patterns in
 * turn through ParseExact and takes the first that fits the whole text. The cultures are
 * function-local statics built on first use, and both refer to one static table of names. The
 * number methods rely on to_chars and from_chars, with FormatGeneral placing the decimal point
 * itself.
 */
#include "platform/text/culture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/text/charconv_compat.h"

namespace velmora {

namespace {

// strchr also finds the terminating null of its string, so a null character in a pattern has to be
// ruled out first to count as a literal.
bool IsPatternLetter(char c) {
    return c != '\0' && std::strchr("dMyhHmst", c) != nullptr;
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Only ASCII letters change, whatever the C locale; the bytes of multi-byte characters pass
// through as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

// The result points into the caller's characters, so it lives no longer than they do. Text of
// nothing but spaces becomes empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Calls onLiteral(char) or onField(letter, count) for each piece of a pattern, in order.
template <typename Literal, typename Field>
void Walk(std::string_view pattern, Literal onLiteral, Field onField) {
    // "MM/dd" yields onField('M', 2), onLiteral('/') and onField('d', 2). There is no escape, so a
    // pattern letter cannot be used as literal text. The callbacks cannot stop the walk except by
    // throwing.
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (!IsPatternLetter(c)) {
            onLiteral(c);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < pattern.size() && pattern[j] == c) ++j;
        onField(c, static_cast<int>(j - i));
        i = j;
    }
}

bool KnownField(char letter, int count) {
    switch (letter) {
        case 'd':
        case 'M':
            return count >= 1 && count <= 4;
        case 'y':
            return count == 4;
        case 't':
            return count == 2;
        // Walk passes on only letters that IsPatternLetter accepts, so just these four reach the
        // default. A letter added there needs a case here, or it would be taken as a one- or
        // two-digit field.
        default:  // h H m s
            return count == 1 || count == 2;
    }
}

// width is a minimum: 7 with width 2 gives "07", and 12 with width 1 still gives "12".
void AppendNumber(std::string& out, int value, int width) {
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (int pad = width - static_cast<int>(end - buffer); pad > 0; --pad) out += '0';
    out.append(buffer, end);
}

}  // namespace

// The two combined patterns are built from the members, as the parameters have been moved from by
// then. This depends on the class declaring them after the four simple patterns, because members
// are initialized in declaration order. names is kept by reference and must outlive the culture.
Culture::Culture(std::string name, std::string shortDate, std::string longDate, std::string shortTime,
                 std::string longTime, const Names& names)
    : name_(std::move(name)),
      shortDate_(std::move(shortDate)),
      longDate_(std::move(longDate)),
      shortTime_(std::move(shortTime)),
      longTime_(std::move(longTime)),
      fullDateTime_(longDate_ + " " + longTime_),
      generalDateTime_(shortDate_ + " " + longTime_),
      names_(names) {}

namespace {

// The table is static because each culture holds a reference to it for as long as the program
// runs.
const Culture::Names* EnglishNames() {
    static const Culture::Names names{
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        "AM",
        "PM"};
    return &names;
}

}  // namespace

// Dates and times are of fixed width here, with a 24-hour clock, so 5 March 2024 is "03/05/2024".
const Culture& Culture::Invariant() {
    static const Culture culture("invariant", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss",
                                 *EnglishNames());
    return culture;
}

// Numbers are not padded except for minutes and seconds, and the clock has 12 hours: 15:05 is
// "3:05 PM".
const Culture& Culture::EnUS() {
    static const Culture culture("en-US", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt",
                                 *EnglishNames());
    return culture;
}

const Culture* Culture::Find(std::string_view name) {
    // The size check turns the prefix comparison into one of the whole name; without it
    // "invariantX" would match too.
    if (name.empty() || (name.size() == 9 && StartsWithNoCase(name, "invariant"))) return &Invariant();
    if (name.size() == 5 && StartsWithNoCase(name, "en-US")) return &EnUS();
    return nullptr;
}

// The text is built in a local string, so an unknown field part-way through the pattern throws and
// the caller gets no partial result.
std::string Culture::Format(DateTime t, std::string_view pattern) const {
    std::string out;
    const int hour = t.Hour();
    Walk(
        pattern, [&](char c) { out += c; },
        [&](char letter, int count) {
            if (!KnownField(letter, count))
                throw std::invalid_argument("unknown date-time pattern field '" + std::string(count, letter) +
                                            "'");
            switch (letter) {
                case 'd':
                    if (count <= 2) {
                        // The run length doubles as the minimum width: day 5 is "5" for "d" and
                        // "05" for "dd".
                        AppendNumber(out, t.Day(), count);
                    } else {
                        std::string_view day = names_.days[t.DayOfWeek()];
                        out += count == 3 ? day.substr(0, 3) : day;
                    }
                    break;
                case 'M':
                    if (count <= 2) {
                        AppendNumber(out, t.Month(), count);
                    } else {
                        // Months count from 1 and the table from 0. The three-letter form is cut
                        // from the full name, so it needs no table of its own.
                        std::string_view month = names_.months[t.Month() - 1];
                        out += count == 3 ? month.substr(0, 3) : month;
                    }
                    break;
                case 'y':
                    AppendNumber(out, t.Year(), 4);
                    break;
                case 'H':
                    AppendNumber(out, hour, count);
                    break;
                case 'h':
                    // Both midnight and noon are written as 12, and 13 becomes 1. The designator
                    // alone tells the halves of the day apart.
                    AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, count);
                    break;
                case 'm':
                    AppendNumber(out, t.Minute(), count);
                    break;
                case 's':
                    AppendNumber(out, t.Second(), count);
                    break;
                case 't':
                    out += hour < 12 ? names_.am : names_.pm;
                    break;
            }
        });
    return out;
}

// Walks the pattern while pos moves through the text. A mismatch clears ok, and the remaining
// pieces then do nothing, because Walk cannot be left early. The collected fields are checked and
// combined only after the whole pattern has been walked.
std::optional<DateTime> Culture::ParseExact(std::string_view text, std::string_view pattern,
                                            DateTime dateForTimeOnly) const {
    // -1 marks a field the pattern did not supply, which the checks at the end depend on. Minutes
    // and seconds start at 0, so a time without seconds falls on the full minute.
    int year = -1, month = -1, day = -1, dayOfWeek = -1;
    int hour = -1, minute = 0, second = 0;
    bool twelveHour = false, pm = false, hasDesignator = false;
    size_t pos = 0;
    bool ok = true;

    // Stops after maxDigits even if more digits follow; the rest must then fit the next piece of
    // the pattern. With at most two digits "123" gives 12 and leaves "3", which a ':' in the
    // pattern refuses.
    auto readNumber = [&](int minDigits, int maxDigits, int& into) {
        int digits = 0, value = 0;
        while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits < minDigits) ok = false;
        into = value;
    };
    // Finds which of the names starts the rest of the text; the short form is the first three letters.
    auto readName = [&](const auto& names, bool shortForm, int& into) {
        // The first name that fits wins and exactly its length is consumed. In the short form
        // "January" gives up only "Jan", and "uary" has to match what comes next.
        for (size_t i = 0; i < names.size(); ++i) {
            std::string_view name = names[i];
            if (shortForm) name = name.substr(0, 3);
            if (StartsWithNoCase(text.substr(pos), name)) {
                into = static_cast<int>(i);
                pos += name.size();
                return;
            }
        }
        ok = false;
    };

    Walk(
        pattern,
        [&](char c) {
            if (!ok) return;
            if (c == ' ') {
                // A space in the pattern needs at least one blank in the text and takes the whole
                // run, tabs and line ends included. Other literals must match exactly, letter case
                // included.
                if (pos >= text.size() || !IsSpace(text[pos])) ok = false;
                while (pos < text.size() && IsSpace(text[pos])) ++pos;
            } else if (pos < text.size() && text[pos] == c) {
                ++pos;
            } else {
                ok = false;
            }
        },
        [&](char letter, int count) {
            if (!ok) return;
            switch (letter) {
                case 'd':
                    if (count <= 2) {
                        readNumber(1, 2, day);
                    } else {
                        readName(names_.days, count == 3, dayOfWeek);
                    }
                    break;
                case 'M':
                    if (count <= 2) {
                        readNumber(1, 2, month);
                    } else {
                        readName(names_.months, count == 3, month);
                        // readName gives a position counted from 0, while month counts from 1 as
                        // in the numeric form.
                        ++month;
                    }
                    break;
                case 'y':
                    // Exactly four digits are required, so a two-digit year is refused rather than
                    // placed in a century.
                    readNumber(4, 4, year);
                    break;
                case 'H':
                    readNumber(1, 2, hour);
                    break;
                case 'h':
                    // The hour is stored as written and converted after the walk, since the
                    // designator comes later in the text.
                    twelveHour = true;
                    readNumber(1, 2, hour);
                    break;
                case 'm':
                    readNumber(1, 2, minute);
                    break;
                case 's':
                    readNumber(1, 2, second);
                    break;
                case 't':
                    if (StartsWithNoCase(text.substr(pos), names_.am)) {
                        pos += std::strlen(names_.am);
                    } else if (StartsWithNoCase(text.substr(pos), names_.pm)) {
                        pos += std::strlen(names_.pm);
                        pm = true;
                    } else {
                        ok = false;
                    }
                    hasDesignator = true;
                    break;
            }
        });
    // Text left over is a mismatch as well. That is why Parse can try a date-only pattern on a
    // text with a time: it fails instead of dropping the time.
    if (!ok || pos != text.size()) return std::nullopt;

    if (twelveHour) {
        if (!hasDesignator || hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15. The remainder has to be taken
        // before the 12 is added, or noon would come out as 24.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour < 0) hour = 0;  // a date alone is midnight
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // A missing year is taken to mean there is no date at all, so all three parts are replaced.
    // The six patterns hold either a complete date or none.
    if (year < 0) {
        year = dateForTimeOnly.Year();
        month = dateForTimeOnly.Month();
        day = dateForTimeOnly.Day();
    }
    // The month is checked before DaysInMonth is asked about it, and the whole date before
    // FromParts builds the result. 29 February passes only in a leap year.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    const DateTime result = DateTime::FromParts(year, month, day, hour, minute, second);
    // The day name can be compared only now, because it takes the complete date to know the
    // weekday.
    if (dayOfWeek >= 0 && dayOfWeek != result.DayOfWeek()) return std::nullopt;
    return result;
}

std::optional<DateTime> Culture::Parse(std::string_view text, DateTime dateForTimeOnly) const {
    try {
        text = Trim(text);
        // Each attempt must use up the whole trimmed text, so a longer form is never cut to a
        // shorter one. In the invariant culture "01/02/2024 13:45" fits none: the combined forms
        // want seconds and the short date leaves the time over.
        for (const std::string* pattern :
             {&fullDateTime_, &generalDateTime_, &longDate_, &shortDate_, &longTime_, &shortTime_}) {
            if (auto t = ParseExact(text, *pattern, dateForTimeOnly)) return t;
        }
    } catch (...) {
        // Parsing reports bad text as nullopt, whatever went wrong inside.
    }
    return std::nullopt;
}

std::string Culture::FormatFixed(double value, int decimals) const {
    // NaN and the infinities get these spellings here, as to_chars would write "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The clamp keeps the text within the buffer below: at most 410 characters of the 420.
    if (decimals < 0) decimals = 0;
    if (decimals > 99) decimals = 99;
    char buffer[420];  // 309 integer digits, a sign, a point and 99 decimals
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Both cultures write '.' as the decimal point.
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

// Takes the digits and the exponent apart from the scientific form and lays them out again, so the
// point at which exponent form starts is decided here and not by to_chars.
std::string Culture::FormatGeneral(float value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // signbit also sees the sign of negative zero, which gives "-0". From here on only the
    // magnitude is formatted.
    std::string out = std::signbit(value) ? "-" : "";
    if (value == 0) return out + "0";
    // The shortest digits that read back as the same float, and where the decimal point goes.
    char buffer[64];
    // fabs of a float stays a float, which selects the float overload: 0.1f gives "1e-01" and not
    // the longer digits of its double value.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<size_t>(end - buffer));
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars takes a '-' but not a '+', so a plus is stepped over: "e+09" is read from "09"
    // and "e-05" from "-05".
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    const int count = static_cast<int>(digits.size());
    const int point = exponent + 1;  // digits before the decimal point
    constexpr int kFloatDigits = 9;  // enough digits for any float to read back
    // Appended piece by piece: GCC 12 reports false overlaps in chains of string concatenation.
    if (point > std::max(count, kFloatDigits) || point < -3) {
        // 1e9 has point 10 and is written "1E+09", while 1e8 has point 9 and stays "100000000". On
        // the small side 0.0001 has point -3 and stays fixed, and 0.00001 has point -4 and becomes
        // "1E-05".
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return out.append(exponentText);
    }
    if (point <= 0) return out.append("0.").append(static_cast<size_t>(-point), '0').append(digits);
    // Zeros fill the places after the shortest digits, not the exact value: the float 123456792
    // has digits "12345679" and is written "123456790".
    if (point >= count) return out.append(digits).append(static_cast<size_t>(point - count), '0');
    out.append(digits, 0, static_cast<size_t>(point));
    out += '.';
    return out.append(digits, static_cast<size_t>(point));
}

// from_chars does the number itself, including a leading '-', but refuses '+', so a plus is
// removed beforehand.
std::optional<int> Culture::ParseInt(std::string_view text) const {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be that of the text, which refuses "12a" and "1 2". A number beyond int, such
    // as 2147483648, is reported through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace velmora
