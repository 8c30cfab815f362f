/*
 * Judges the filters by what they do to a signal. steadyGain() feeds a full-scale sine through a
 * filter and returns the output peak once it has settled, which the tests compare with the gain
 * expected in that band. Filters carry state from sample to sample, so each measurement gets a
 * newly made one, while the retuning and offset tests call process() directly.
 */
#include <gtest/gtest.h>

#include "SignalMeasures.h"
#include "art/BiquadFilter.h"
#include "art/OnePoleFilter.h"

namespace sj::synth {
namespace {

using test::steadyGain;

TEST(BiquadFilter, PassesAndStopsTheRightBands) {
    // Gains are linear, not decibels: -3 dB is about 0.707, and ten times past the corner at -12
    // dB/octave is about -40 dB, or 0.01, just under the 0.012 limit.
    struct Case {
        BiquadMode mode;
        double cutoff, q, probe, minGain, maxGain;
    };
    const Case cases[] = {
        {BiquadMode::LowPass, 1000.0, 0.7071, 100.0, 0.98, 1.01},    // pass band
        {BiquadMode::LowPass, 1000.0, 0.7071, 1000.0, 0.69, 0.72},   // -3 dB corner
        {BiquadMode::LowPass, 1000.0, 0.7071, 10000.0, 0.0, 0.012},  // -12 dB/octave
        {BiquadMode::HighPass, 1000.0, 0.7071, 10000.0, 0.98, 1.01},
        {BiquadMode::HighPass, 1000.0, 0.7071, 1000.0, 0.69, 0.72},
        {BiquadMode::HighPass, 1000.0, 0.7071, 100.0, 0.0, 0.012},
        {BiquadMode::BandPass, 2000.0, 4.0, 2000.0, 0.97, 1.01},     // 0 dB at the centre
        {BiquadMode::BandPass, 2000.0, 4.0, 500.0, 0.0, 0.1},
        {BiquadMode::BandPass, 2000.0, 4.0, 8000.0, 0.0, 0.1},
        {BiquadMode::LowPass, 500.0, 5.0, 500.0, 4.5, 5.5},          // resonant corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.cutoff << " Hz, probe "
                                        << c.probe << " Hz");
        BiquadFilter f(c.mode, c.cutoff, c.q);
        const double g = steadyGain(f, c.probe);
        EXPECT_GE(g, c.minGain);
        EXPECT_LE(g, c.maxGain);
    }
}

TEST(BiquadFilter, RetuningKeepsItsStateSoASweepHasNoClick) {
    BiquadFilter f(BiquadMode::LowPass, 400.0, 0.9);
    double previous = 0.0;
    double worst = 0.0;
    for (int i = 0; i < 44100; ++i) {
        if (i % 32 == 0) f.set(400.0 + 3000.0 * i / 44100.0, 0.9);
        const double y = f.process(i % 200 < 100 ? 0.5 : -0.5);  // 220 Hz square
        if (i > 0) worst = std::fmax(worst, std::fabs(y - previous));
        previous = y;
    }
    // The square itself jumps by 1.0 at each edge, so the limit must lie above the filtered edges
    // yet below a raw step.
    EXPECT_LT(worst, 0.6);
}

TEST(OnePoleFilter, LowAndHighPassSplitTheSignalAtTheCutoff) {
    OnePoleFilter low(OnePoleMode::LowPass, 1000.0);
    OnePoleFilter lowAgain(OnePoleMode::LowPass, 1000.0);
    OnePoleFilter high(OnePoleMode::HighPass, 1000.0);
    OnePoleFilter highAgain(OnePoleMode::HighPass, 1000.0);
    EXPECT_GT(steadyGain(low, 50.0), 0.99);
    EXPECT_NEAR(steadyGain(lowAgain, 10000.0), 0.1, 0.03);  // -6 dB/octave: ~-20 dB at 10x
    EXPECT_GT(steadyGain(high, 15000.0), 0.9);
    EXPECT_LT(steadyGain(highAgain, 50.0), 0.07);
    // A high-pass removes a constant offset completely.
    OnePoleFilter dc(OnePoleMode::HighPass, 20.0);
    double y = 1.0;
    // One second is over a hundred time constants of a 20 Hz filter (about 8 ms each), so the
    // start-up transient has died away.
    for (int i = 0; i < 44100; ++i) y = dc.process(0.3);
    EXPECT_NEAR(y, 0.0, 1e-6);
}

}  // namespace
}  // namespace sj::synth
