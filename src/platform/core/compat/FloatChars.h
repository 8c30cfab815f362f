#pragma once
// Number text for floats and doubles without the C++ library's floating-point
// <charconv>, which the web build's library lacks. The output is the same characters the
// native library writes: the shortest text that reads back as the same value (fixed or
// scientific, whichever is shorter, fixed on a tie), or a given precision. Saved keys and
// scene files written by one build must read and write identically in the other.
#include <charconv>

namespace sj::compat {

std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::to_chars_result floatToChars(char* first, char* last, float value, std::chars_format format,
                                  int precision);
std::to_chars_result floatToChars(char* first, char* last, double value, std::chars_format format,
                                  int precision);

// Like std::from_chars with chars_format::general: no leading blanks or '+', no hex; an
// out-of-range value leaves `value` as it was.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

}  // namespace sj::compat
