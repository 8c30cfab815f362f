/*
 * Checks the synthesiser's own maths and random numbers against outside references: the standard
 * library for sine, exponential and logarithm, and fixed values for notes, decibels and frame
 * counts. The saturation curve is tested by its properties, because it has no reference to compare
 * with. The random generator is tested both for exact output and for the ranges it draws from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/SynthMath.h"
#include "art/SynthRandom.h"

namespace sj::synth {
namespace {

TEST(SynthMath, SineAndCosineMatchTheLibraryOverManyTurns) {
    double worst = 0.0;
    for (int i = -20000; i <= 20000; ++i) {
        const double turns = i * 0.000731;  // about -14.6 .. 14.6 turns
        worst = std::fmax(worst, std::fabs(sineTurns(turns) - std::sin(kTwoPi * turns)));
        worst = std::fmax(worst, std::fabs(cosineTurns(turns) - std::cos(kTwoPi * turns)));
    }
    EXPECT_LT(worst, 1e-13);
    EXPECT_EQ(sineTurns(0.0), 0.0);
    EXPECT_NEAR(sineTurns(0.25), 1.0, 1e-12);
    EXPECT_NEAR(sineTurns(-0.25), -1.0, 1e-12);
}

TEST(SynthMath, ExponentialAndLogarithmMatchTheLibrary) {
    for (double x = -30.0; x <= 30.0; x += 0.0137) {
        // The ratio makes this a relative error. Results run from about 2^-30 to 2^30, where one
        // absolute tolerance would be too loose at one end and too strict at the other.
        EXPECT_NEAR(exp2(x) / std::exp2(x), 1.0, 1e-12) << x;
        EXPECT_NEAR(expE(x / 4) / std::exp(x / 4), 1.0, 1e-12) << x;
    }
    for (double x = 1e-6; x < 1e6; x *= 1.37) EXPECT_NEAR(log2(x), std::log2(x), 1e-12) << x;
    // Zero and negative input give a finite floor of exactly -1000, where std::log2 would give
    // minus infinity or NaN.
    EXPECT_EQ(log2(0.0), -1000.0);
    EXPECT_EQ(log2(-3.0), -1000.0);
    EXPECT_EQ(exp2(5.0), 32.0);
}

TEST(SynthMath, NotesDecibelsAndFrames) {
    EXPECT_NEAR(midiToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(midiToHz(81), 880.0, 1e-9);
    EXPECT_NEAR(midiToHz(60), 261.6255653, 1e-6);
    EXPECT_NEAR(dbToGain(-6.0206), 0.5, 1e-4);
    EXPECT_NEAR(dbToGain(0.0), 1.0, 1e-12);
    EXPECT_EQ(secondsToFrames(1.0), 44100);
    EXPECT_EQ(secondsToFrames(0.5), 22050);
    EXPECT_EQ(secondsToFrames(0.0), 0);
}

TEST(SynthMath, SaturationIsOddBoundedAndNearlyLinearWhenQuiet) {
    EXPECT_NEAR(saturate(0.01), 0.01, 1e-6);
    for (double x = 0.0; x < 50.0; x += 0.25) {
        // The bound is strict: std::tanh in double already rounds to 1.0 well before 50 and would
        // fail here.
        EXPECT_LT(saturate(x), 1.0);
        EXPECT_EQ(saturate(-x), -saturate(x));
        EXPECT_LE(saturate(x), saturate(x + 0.25));
    }
}

TEST(SynthRandom, IsTheSplitMixSequenceAndTheSameForTheSameSeed) {
    // The published first outputs of splitmix64 seeded with 0: the generator gives these
    // numbers on any machine and with any compiler.
    SynthRandom zero(0);
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ull);
    SynthRandom a = SynthRandom::forName("sfx/bite");
    SynthRandom b = SynthRandom::forName("sfx/bite");
    SynthRandom c = SynthRandom::forName("sfx/bitE");
    const std::uint64_t first = a.next();
    EXPECT_EQ(first, b.next());
    EXPECT_NE(first, c.next());
}

TEST(SynthRandom, RangesStayInsideTheirBoundsAndCoverThem) {
    SynthRandom r(42);
    double sum = 0.0;
    bool seen[5] = {};
    for (int i = 0; i < 100000; ++i) {
        const double u = r.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u;
        const int k = r.rangeInt(3, 8);
        ASSERT_GE(k, 3);
        ASSERT_LT(k, 8);
        // Draws of 3 to 7 land in slots 0 to 4; the upper bound 8 is excluded.
        seen[k - 3] = true;
        const double x = r.range(-2.0, 5.0);
        ASSERT_GE(x, -2.0);
        ASSERT_LT(x, 5.0);
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    for (bool s : seen) EXPECT_TRUE(s);
    // An empty range returns its lower bound.
    EXPECT_EQ(r.rangeInt(4, 4), 4);
}

}  // namespace
}  // namespace sj::synth
