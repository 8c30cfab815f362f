#include <gtest/gtest.h>

#include <cmath>

#include "SignalMeasures.h"
#include "art/BiquadFilter.h"
#include "art/FixedSine.h"
#include "art/NoiseSource.h"
#include "art/Oscillator.h"

namespace sj::synth {
namespace {

AudioBuffer render(Oscillator osc, int frames) {
    AudioBuffer b(1, frames);
    for (int i = 0; i < frames; ++i) b.at(i, 0) = osc.next();
    return b;
}

TEST(Oscillator, EveryWaveformRunsAtItsFrequencyWithinFullScale) {
    struct Case {
        Waveform shape;
        double hz;
        double minPeak;  // a band-limited high saw has its corners rounded off
    };
    const Case cases[] = {{Waveform::Sine, 440.0, 0.99},   {Waveform::Triangle, 440.0, 0.99},
                          {Waveform::Saw, 1000.0, 0.9},    {Waveform::Square, 261.63, 0.99},
                          {Waveform::Sine, 55.0, 0.99},    {Waveform::Saw, 5000.0, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        SCOPED_TRACE(c.hz);
        // Start a quarter turn in, so no cycle boundary falls on the first sample.
        const AudioBuffer b = render(Oscillator(c.shape, c.hz, 0.3), 44100);
        EXPECT_NEAR(test::risingZeroCrossings(b), c.hz, 2.0);
        // The band-limiting corrections may overshoot a little, never much.
        EXPECT_LE(b.peak(), 1.1);
        EXPECT_GE(b.peak(), c.minPeak);
        double mean = 0.0;
        for (int i = 0; i < b.frames(); ++i) mean += b.at(i, 0);
        EXPECT_NEAR(mean / b.frames(), 0.0, 0.01);
    }
}

TEST(Oscillator, ChangingThePitchCarriesThePhaseOnWithoutAJump) {
    Oscillator osc(Waveform::Sine, 200.0);
    double previous = osc.next();
    double worst = 0.0;
    for (int i = 1; i < 4410; ++i) {
        if (i == 2205) osc.setFrequency(800.0);
        const double v = osc.next();
        worst = std::fmax(worst, std::fabs(v - previous));
        previous = v;
    }
    // One sample of an 800 Hz full-scale sine moves at most 2*pi*800/44100 = 0.114.
    EXPECT_LT(worst, 0.115);
    EXPECT_NEAR(osc.frequency(), 800.0, 1e-9);
}

TEST(Oscillator, BandLimitedSawHasLessAliasingThanANaiveOne) {
    // A high saw: the harmonics of a naive ramp fold back below the 7 kHz fundamental
    // (the 25th lands at 400 Hz); the corrected one keeps far less of them. Measured as
    // the energy that passes a steep low-pass at 1.5 kHz.
    const double hz = 7040.0;
    Oscillator saw(Waveform::Saw, hz);
    double phase = 0.0;
    BiquadFilter a1(BiquadMode::LowPass, 1500.0), a2(BiquadMode::LowPass, 1500.0);
    BiquadFilter b1(BiquadMode::LowPass, 1500.0), b2(BiquadMode::LowPass, 1500.0);
    double lowBandLimited = 0.0;
    double lowNaive = 0.0;
    for (int i = 0; i < 44100; ++i) {
        const double a = a2.process(a1.process(saw.next()));
        const double b = b2.process(b1.process(2.0 * phase - 1.0));
        phase += hz / 44100.0;
        phase -= std::floor(phase);
        if (i > 1000) {
            lowBandLimited += a * a;
            lowNaive += b * b;
        }
    }
    EXPECT_GT(lowNaive, 0.0);
    EXPECT_LT(lowBandLimited, 0.25 * lowNaive);
}

TEST(FixedSine, MatchesTheMovingOscillatorAtASteadyPitch) {
    FixedSine fixed(523.25, 0.1);
    Oscillator moving(Waveform::Sine, 523.25, 0.1);
    double worst = 0.0;
    for (int i = 0; i < 3 * 44100; ++i) worst = std::fmax(worst, std::fabs(fixed.next() - moving.next()));
    EXPECT_LT(worst, 2e-5);
}

TEST(NoiseSource, EachColourIsZeroCentredAndBoundedAndDarkerColoursAreSmoother) {
    const NoiseColour colours[] = {NoiseColour::White, NoiseColour::Pink, NoiseColour::Brown};
    double smoothness[3] = {};
    for (int c = 0; c < 3; ++c) {
        NoiseSource noise(colours[c], 7);
        double sum = 0.0, sumSq = 0.0, diffSq = 0.0, previous = 0.0, peak = 0.0;
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            const double v = noise.next();
            sum += v;
            sumSq += v * v;
            diffSq += (v - previous) * (v - previous);
            previous = v;
            peak = std::fmax(peak, std::fabs(v));
        }
        SCOPED_TRACE(c);
        EXPECT_LT(std::fabs(sum / n), 0.05);
        EXPECT_GT(std::sqrt(sumSq / n), 0.1);  // not silent
        EXPECT_LT(peak, 1.5);
        smoothness[c] = diffSq / sumSq;  // high for white, low for brown
    }
    EXPECT_GT(smoothness[0], smoothness[1]);
    EXPECT_GT(smoothness[1], smoothness[2]);
    NoiseSource a(NoiseColour::Pink, 3), b(NoiseColour::Pink, 3);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
}

}  // namespace
}  // namespace sj::synth
