/*
 * Samples the synthesiser's control curves frame by frame and checks them against values worked
 * out by hand. Envelopes are drained to their end by run(), ExpDecay is stepped with next(),
 * Contour is read by time in seconds with at(), and Sweep is read both ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "art/Contour.h"
#include "art/Envelope.h"
#include "art/ExpDecay.h"
#include "art/Sweep.h"
#include "art/SynthMath.h"

namespace sj::synth {
namespace {

// Takes the envelope by value, so draining it leaves the caller's copy alone; the loop ends only
// once finished() turns true.
std::vector<double> run(Envelope env) {
    std::vector<double> v;
    while (!env.finished()) v.push_back(env.next());
    return v;
}

TEST(Envelope, RisesDecaysToSustainAndReleasesExactlyToZero) {
    const Adsr shape{0.01, 0.05, 0.4, 0.1};
    const std::vector<double> v = run(Envelope(shape, 0.5));
    ASSERT_EQ(static_cast<int>(v.size()), secondsToFrames(0.5) + secondsToFrames(0.1));
    const int attack = secondsToFrames(0.01);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_NEAR(v[attack], 1.0, 1e-9);
    for (int i = 1; i < attack; ++i) ASSERT_GT(v[i], v[i - 1]);
    EXPECT_NEAR(v[secondsToFrames(0.49)], 0.4, 0.01);  // held at the sustain level
    EXPECT_EQ(v.back(), 0.0);
    double worstStep = 0.0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        ASSERT_GE(v[i], 0.0);
        ASSERT_LE(v[i], 1.0);
        if (i > static_cast<std::size_t>(secondsToFrames(0.5))) {
            ASSERT_LE(v[i], v[i - 1]);
        }
        // The release falls 0.4 over 0.1 s, about 0.0001 a frame on average, so a limit of 0.01
        // allows a curve but no sudden drop.
        if (static_cast<int>(i) > attack) worstStep = std::fmax(worstStep, std::fabs(v[i] - v[i - 1]));
    }
    // Neither the start of the decay, nor the release, nor its end is a jump (a click).
    EXPECT_LT(worstStep, 0.01);
}

TEST(Envelope, AGateShorterThanTheAttackStillRisesAndFalls) {
    const std::vector<double> v = run(Envelope({0.02, 0.1, 0.5, 0.05}, 0.001));
    // The attack runs to its end although the gate closes after 0.001 s, so the length is attack
    // plus release, not gate plus release.
    EXPECT_EQ(static_cast<int>(v.size()), secondsToFrames(0.02) + secondsToFrames(0.05));
    double peak = 0.0;
    for (double x : v) peak = std::fmax(peak, x);
    EXPECT_GT(peak, 0.99);
    EXPECT_EQ(v.back(), 0.0);
}

TEST(Sweep, ExponentialSweepsMoveByEqualRatiosLinearByEqualSteps) {
    Sweep up(100.0, 400.0, 1.0);
    EXPECT_NEAR(up.at(0.5), 200.0, 1e-6);  // halfway in time is the geometric middle
    EXPECT_EQ(up.at(2.0), 400.0);
    double v = 0.0;
    // The at() calls above have not moved the position that next() advances from.
    for (int i = 0; i < secondsToFrames(0.5); ++i) v = up.next();
    EXPECT_NEAR(v, 200.0, 0.1);
    for (int i = 0; i < 44100; ++i) v = up.next();
    EXPECT_EQ(v, 400.0);  // held at the end
    const Sweep line(1.0, 0.0, 2.0, SweepShape::Linear);
    EXPECT_NEAR(line.at(0.5), 0.75, 1e-9);
    // An exponential sweep through zero cannot exist; it falls back to a straight line.
    const Sweep toZero(1.0, 0.0, 1.0);
    EXPECT_NEAR(toZero.at(0.5), 0.5, 1e-9);
}

TEST(ExpDecay, FallsToOneOverEAfterItsTimeConstant) {
    ExpDecay d(0.1, 2.0);
    double v = 0.0;
    for (int i = 0; i <= secondsToFrames(0.1); ++i) v = d.next();
    EXPECT_NEAR(v, 2.0 / 2.718281828, 1e-3);
}

TEST(Contour, InterpolatesBetweenPointsAndHoldsAtTheEnds) {
    const Contour c{{0.5, 100.0}, {1.0, 300.0}, {2.0, 200.0}};
    EXPECT_EQ(c.at(0.0), 100.0);
    EXPECT_EQ(c.at(0.75), 200.0);
    EXPECT_EQ(c.at(1.5), 250.0);
    EXPECT_EQ(c.at(9.0), 200.0);
    // scaled() multiplies the values and leaves the times alone: 300 at 1.0 s becomes 600.
    EXPECT_EQ(c.scaled(2.0).at(1.0), 600.0);
    EXPECT_EQ(Contour(7.0).at(3.0), 7.0);
}

}  // namespace
}  // namespace sj::synth
