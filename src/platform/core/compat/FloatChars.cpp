/*
 * Writes and reads floating-point text by way of the C library's printf and strtod families.
 * Writing without a format tries growing digit counts until the text reads back to the same bits,
 * then picks the fixed or scientific layout; writing with a precision hands the work to one printf
 * conversion. Both end in the same bounded copy into the caller's range. Reading screens the start
 * of the text first, because strtod accepts more than from_chars does, and then maps its end
 * pointer and errno to a from_chars result.
 */
#include "platform/core/compat/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace sj::compat {
namespace {

// The unnamed second parameter only selects the overload. A float is read with strtof, so that it
// is rounded once, straight to float, and not first to double.
float readBack(const char* text, float) { return std::strtof(text, nullptr); }
double readBack(const char* text, double) { return std::strtod(text, nullptr); }

// Compares bytes where == would not do: 0 and -0 count as different here.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Copies all of the text or nothing. When it does not fit, the range is left untouched and the
// result points at last. No terminating zero is written, so callers must use the returned pointer
// as the end.
std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<long>(text.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// Adds `step` (+1 or -1) to a string of decimal digits; false when the count would change.
bool stepDigits(std::string& digits, int step) {
    // Carries or borrows from the last digit leftwards: "199" plus 1 becomes "200". "999" plus 1
    // runs off the front and "100" minus 1 would lead with a zero; both return false, as the digit
    // count no longer matches the exponent.
    for (std::size_t i = digits.size(); i-- > 0;) {
        int d = digits[i] - '0' + step;
        if (d >= 0 && d <= 9) {
            digits[i] = static_cast<char>('0' + d);
            return digits[0] != '0';
        }
        digits[i] = step > 0 ? '0' : '9';
    }
    return false;
}

// The digits have an implied point after the first one, and the exponent gets at least two digits:
// "15" with -7 gives "1.5e-07".
std::string scientificText(const std::string& digits, int exponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) s += "." + digits.substr(1);
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (e.size() < 2) e = "0" + e;
    return s + (exponent < 0 ? "e-" : "e+") + e;
}

// Places the point by the exponent, in three cases: "125" with -2 gives "0.0125", "12" with 3 is
// padded to "1200", and "125" with 1 is split into "12.5".
std::string fixedText(const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    if (n <= exponent + 1) return digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

// Settles NaN, infinity and zero first, so the search works on a positive finite number, and the
// sign is put back at the end. For example 0.1f reads back with one digit, and "0.1" beats
// "1e-01"; 100000 becomes "1e+05", one character shorter than its fixed form; 10000 ties at five
// characters and stays fixed.
template <typename T>
std::to_chars_result shortest(char* first, char* last, T value) {
    if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf");
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return put(first, last, sign + "0");
    const T magnitude = std::fabs(value);
    // The fewest significant digits that read back as the same value. The correctly
    // rounded digits of each length come first; next to a power of two the interval of
    // texts that read back is lopsided, so a neighbour of the same length may be the one.
    for (int count = 1; count <= std::numeric_limits<T>::max_digits10; ++count) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, static_cast<double>(magnitude));
        std::string digits(1, buffer[0]);
        const char* p = buffer + 1;
        if (*p == '.')
            for (++p; *p >= '0' && *p <= '9'; ++p) digits += *p;
        // p now stands on the 'e', so atoi reads the signed exponent after it.
        const int exponent = std::atoi(p + 1);
        // The correctly rounded digits are tried before their neighbours, so a neighbour is used
        // only when they fail at this length.
        for (int step : {0, -1, 1}) {
            std::string candidate = digits;
            if (step != 0 && !stepDigits(candidate, step)) continue;
            const std::string text = scientificText(candidate, exponent);
            if (!sameBits(readBack(text.c_str(), T{}), magnitude)) continue;
            while (candidate.size() > 1 && candidate.back() == '0') candidate.pop_back();
            const std::string sci = scientificText(candidate, exponent);
            std::string fixed = fixedText(candidate, exponent);
            if (fixed.size() > sci.size()) return put(first, last, sign + sci);
            // A whole number in fixed form is written with its exact digits, not the
            // shortest ones padded with zeros (same length either way).
            if (static_cast<int>(candidate.size()) <= exponent + 1) {
                // The buffer is large enough because this branch is reached only when the fixed
                // text is no longer than the scientific one.
                std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
                fixed = buffer;
            }
            return put(first, last, sign + fixed);
        }
    }
    char buffer[64];  // not reached: max_digits10 digits always read back
    std::snprintf(buffer, sizeof buffer, "%.*e", std::numeric_limits<T>::max_digits10 - 1,
                  static_cast<double>(value));
    return put(first, last, buffer);
}

// The value is widened to double for printf, which changes no float. Any format other than
// scientific, fixed or hex is treated as general.
template <typename T>
std::to_chars_result withPrecision(char* first, char* last, T value, std::chars_format format, int precision) {
    const char* conversion = format == std::chars_format::scientific ? "%.*e"
                             : format == std::chars_format::fixed    ? "%.*f"
                             : format == std::chars_format::hex      ? "%.*a"
                                                                     : "%.*g";
    // The first call only measures, since a large value in fixed form can run to hundreds of
    // characters. The extra byte holds printf's terminator and is cut off again below.
    int size = std::snprintf(nullptr, 0, conversion, precision, static_cast<double>(value));
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), conversion, precision, static_cast<double>(value));
    text.resize(static_cast<std::size_t>(size));
    if (format == std::chars_format::hex && text.size() > 2) {
        // printf writes "0x1.8p+1"; to_chars leaves the "0x" out.
        std::size_t at = text[0] == '-' ? 1 : 0;
        if (text.compare(at, 2, "0x") == 0) text.erase(at, 2);
    }
    return put(first, last, text);
}

// The value is written only on success; each error return leaves it alone.
template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtod would also take blanks, a '+' and hex digits, which from_chars refuses.
    bool digitStart = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
    // Lets "inf" and "nan" through by their first letter. Whether the whole word is there is left
    // to strtod, which consumes nothing if it is not.
    bool wordStart = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!digitStart && !wordStart) return {first, std::errc::invalid_argument};
    // strtod needs a terminated string and the caller's range may have no terminator, so it works
    // on a copy.
    std::string text(first, last);
    std::size_t at = static_cast<std::size_t>(p - first);
    if (text.size() > at + 1 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
        text.resize(at + 1);  // "0x1" reads as the number 0 followed by other text
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    char* end = nullptr;
    T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end))
                                        : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // Carries the end over from the copy to the caller's text: for "12.5abc" it points at the 'a'.
    const char* stop = first + (end - text.c_str());
    // ERANGE can also be reported for a tiny result that is still representable as a subnormal.
    // Only overflow to infinity and underflow to zero are refused.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value) { return shortest(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return shortest(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, float value, std::chars_format format, int precision) {
    return withPrecision(first, last, value, format, precision);
}
std::to_chars_result floatToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return withPrecision(first, last, value, format, precision);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

}  // namespace sj::compat
