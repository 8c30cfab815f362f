#pragma once
// Included first in every file of the web build (and nowhere else): what the web build's
// C++ library lacks of C++20, supplied under the standard names so the game's code is the
// same on every target. Native builds use their library's own.
#ifdef __EMSCRIPTEN__
#include <bit>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "platform/core/compat/FloatChars.h"

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

inline to_chars_result to_chars(char* first, char* last, float value) {
    return sj::compat::floatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return sj::compat::floatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return sj::compat::floatToChars(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return sj::compat::floatToChars(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return sj::compat::floatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return sj::compat::floatFromChars(first, last, value);
}

}  // namespace std
#endif
