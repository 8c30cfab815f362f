// The web build writes and reads float text through sj::compat (its C++ library has no
// floating-point <charconv>): every value must come out as the same characters the native
// library writes, since saved keys and scene files move between the two builds.
#include <gtest/gtest.h>

#include "platform/core/compat/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

template <typename T>
std::string nativeText(T v) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
template <typename T>
std::string compatText(T v) {
    char buffer[64];
    auto [end, ec] = sj::compat::floatToChars(buffer, buffer + sizeof buffer, v);
    EXPECT_EQ(ec, std::errc{});
    return std::string(buffer, end);
}

template <typename T>
void expectSameRoundTrip(T v) {
    const std::string text = nativeText(v);
    ASSERT_EQ(compatText(v), text);
    T parsed{}, native{};
    auto mine = sj::compat::floatFromChars(text.data(), text.data() + text.size(), parsed);
    auto theirs = std::from_chars(text.data(), text.data() + text.size(), native);
    ASSERT_EQ(mine.ptr, theirs.ptr) << text;
    ASSERT_EQ(mine.ec, theirs.ec) << text;
    if (!std::isnan(v)) {
        ASSERT_EQ(std::memcmp(&parsed, &native, sizeof parsed), 0) << text;
    }
}

TEST(FloatChars, ShortestTextMatchesTheNativeLibrary) {
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    // Whole numbers (written exactly in fixed form), powers of two (where the interval
    // that reads back is lopsided), the limits, and values on the fixed/scientific edge.
    for (float f : {0.0f, -0.0f, 1.0f, 0.1f, 100.0f, 1e-4f, 1e-5f, 123456792.0f, 3e10f, 0.3f, 16777216.0f,
                    F::min(), F::max(), F::denorm_min(), F::lowest(), F::epsilon()})
        expectSameRoundTrip(f);
    for (double d : {0.0, 1e23, 0.1, 5e-324, D::max(), D::min(), 9007199254740993.0, 1e21, 1e22, 123.456})
        expectSameRoundTrip(d);
    for (int e = -149; e < 128; ++e) expectSameRoundTrip(std::ldexp(1.0f, e));
    for (int e = -1074; e < 1024; e += 3) expectSameRoundTrip(std::ldexp(1.0, e));
    std::mt19937_64 random(7);
    for (int i = 0; i < 60000; ++i) {
        std::uint32_t bits = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        expectSameRoundTrip(f);
    }
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        expectSameRoundTrip(d);
    }
}

TEST(FloatChars, FixedPrecisionAndNonFiniteValues) {
    char a[64], b[64];
    for (float f : {1.0f, -2.5e-7f, 3.4e38f, 0.0f, 7.0f / 3.0f}) {
        auto mine = sj::compat::floatToChars(a, a + sizeof a, f, std::chars_format::scientific, 8);
        auto theirs = std::to_chars(b, b + sizeof b, f, std::chars_format::scientific, 8);
        EXPECT_EQ(std::string(a, mine.ptr), std::string(b, theirs.ptr));
    }
    EXPECT_EQ(compatText(std::numeric_limits<float>::infinity()), nativeText(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(compatText(-std::numeric_limits<double>::infinity()), nativeText(-std::numeric_limits<double>::infinity()));
    EXPECT_EQ(compatText(std::numeric_limits<float>::quiet_NaN()), nativeText(std::numeric_limits<float>::quiet_NaN()));
    // Too little room is an error, as natively.
    char tiny[3];
    EXPECT_EQ(sj::compat::floatToChars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

TEST(FloatChars, ReadingRefusesWhatTheNativeLibraryRefuses) {
    struct Case {
        const char* text;
    } cases[] = {{"+1"}, {" 1"}, {""}, {"-"}, {"abc"}, {"0x1p3"}, {"1e999"}, {"-1e999"}, {"1e-999"},
                 {"inf"}, {"-infinity"}, {"nan"}, {".5"}, {"5."}, {"1e"}, {"1e+"}, {"2.5e3x"}, {"1,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* end = c.text + std::strlen(c.text);
        // The same for doubles and floats.
        auto compare = [&](auto start) {
            auto mine = start, native = start;
            auto m = sj::compat::floatFromChars(c.text, end, mine);
            auto n = std::from_chars(c.text, end, native);
            EXPECT_EQ(m.ec, n.ec);
            EXPECT_EQ(m.ptr, n.ptr);
            if (!std::isnan(native)) {
                EXPECT_EQ(mine, native);
            }
        };
        compare(42.0);
        compare(42.0f);
    }
}

}  // namespace
