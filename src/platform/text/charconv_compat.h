#pragma once
// <charconv>, with the floating-point conversions filled in where the standard library lacks them (libc++
// before 14, the browser build's). Include this instead of <charconv> where doubles or floats go to or
// from text.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include "platform/text/charconv_fallback.h"

namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return velmora::charconv_fallback::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return velmora::charconv_fallback::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    return velmora::charconv_fallback::ToChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
    return velmora::charconv_fallback::ToChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
    return velmora::charconv_fallback::ToChars(first, last, value, fmt, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return velmora::charconv_fallback::FromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return velmora::charconv_fallback::FromChars(first, last, value, fmt);
}
}  // namespace std
#endif
