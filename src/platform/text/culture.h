#pragma once
// Culture-aware date-time texts and numbers. Two cultures ship: the invariant one (the default) and US
// English. Each writes dates and times by its patterns and reads back every form it writes.
//
// Pattern letters: d dd (day), ddd dddd (day name, short and full), M MM (month), MMM MMMM (month name),
// yyyy (year), H HH (24-hour), h hh (12-hour), m mm, s ss, tt (AM/PM); anything else stands for itself.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/date_time.h"

namespace velmora {

class Culture {
  public:
    struct Names {
        std::array<const char*, 7> days;     // Sunday first
        std::array<const char*, 12> months;  // January first
        const char* am;
        const char* pm;
    };

    static const Culture& Invariant();
    static const Culture& EnUS();
    // "invariant" or "" for the invariant culture, "en-US" (any letter case); nullptr for any other name.
    static const Culture* Find(std::string_view name);

    const std::string& Name() const { return name_; }

    const std::string& ShortDatePattern() const { return shortDate_; }
    const std::string& LongDatePattern() const { return longDate_; }
    const std::string& ShortTimePattern() const { return shortTime_; }
    const std::string& LongTimePattern() const { return longTime_; }
    // Long date, a space, long time.
    const std::string& FullDateTimePattern() const { return fullDateTime_; }
    // Short date, a space, long time.
    const std::string& GeneralDateTimePattern() const { return generalDateTime_; }

    std::string ShortDate(DateTime t) const { return Format(t, shortDate_); }
    std::string LongDate(DateTime t) const { return Format(t, longDate_); }
    std::string ShortTime(DateTime t) const { return Format(t, shortTime_); }
    std::string LongTime(DateTime t) const { return Format(t, longTime_); }
    std::string General(DateTime t) const { return Format(t, generalDateTime_); }
    std::string Full(DateTime t) const { return Format(t, fullDateTime_); }

    // Writes t by a pattern of the letters above. Throws std::invalid_argument for a letter run the
    // patterns do not know (such as "yy").
    std::string Format(DateTime t, std::string_view pattern) const;

    // Reads a text in any of the six forms above, with spaces allowed around it and runs of spaces where the
    // form has one; names and AM/PM in any letter case; a day name must be the date's own. A time without a
    // date falls on the date of dateForTimeOnly. nullopt for anything else; never throws.
    std::optional<DateTime> Parse(std::string_view text, DateTime dateForTimeOnly = DateTime()) const;

    // value with a fixed number of decimals (0 to 99), as the "F" number form: 59.9 with 2 is "59.90".
    std::string FormatFixed(double value, int decimals) const;

    // value in the general number form with the fewest digits that read back as the same float: 120 is
    // "120", 0.5 is "0.5", -400 is "-400". Exponent form ("1E+09", "1E-05") only once the decimal point
    // would stand more than nine digits (or the shortest digits, when more) to the right of the first
    // digit, or more than four places to its left.
    std::string FormatGeneral(float value) const;

    // A whole number as the integer number form reads it: optional spaces around it, an optional sign,
    // decimal digits. nullopt for anything else or a number outside 32 bits; never throws.
    std::optional<int> ParseInt(std::string_view text) const;

  private:
    Culture(std::string name, std::string shortDate, std::string longDate, std::string shortTime,
            std::string longTime, const Names& names);

    std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                       DateTime dateForTimeOnly) const;

    std::string name_;
    std::string shortDate_, longDate_, shortTime_, longTime_, fullDateTime_, generalDateTime_;
    const Names& names_;
};

}  // namespace velmora
