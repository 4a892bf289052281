#pragma once
// Number forms for a standard library without floating-point to_chars/from_chars (the browser build's).
// They write and read exactly what the standard functions do: the shortest digits that read back as the
// same value, fixed with a given number of decimals, and the same accepted forms when reading. Built on
// every platform so that a test can hold them against the standard library's own.
#include <charconv>
#include <system_error>

namespace velmora::charconv_fallback {

// The shortest form (fixed or scientific, whichever is shorter; fixed on a tie), as std::to_chars(f, l, v).
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// One format: scientific or fixed with the shortest digits; general picks as printf's %g would with
// those digits. As std::to_chars(f, l, v, fmt).
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format fmt);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format fmt);
// A given precision, as std::to_chars(f, l, v, fmt, precision) (printf's %.*f, %.*e, %.*g).
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format fmt, int precision);
// As std::from_chars: no leading blanks or '+', no "0x"; "inf", "infinity" and "nan" in any case; a value
// out of range leaves `value` unchanged and says result_out_of_range.
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format fmt = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format fmt = std::chars_format::general);

}  // namespace velmora::charconv_fallback
