#include <gtest/gtest.h>

#include <cmath>

#include "art/AudioBuffer.h"
#include "art/LoopSequencer.h"
#include "art/Oscillator.h"
#include "art/SynthMath.h"

namespace sj::synth {
namespace {

AudioBuffer ramp(int frames) {
    AudioBuffer b(1, frames);
    for (int i = 0; i < frames; ++i) b.at(i, 0) = i + 1;
    return b;
}

TEST(AudioBuffer, MixWrapsPastTheEndOnlyWhenAskedTo) {
    AudioBuffer wrapped(1, 10), cut(1, 10), early(1, 10);
    wrapped.mix(ramp(4), 8, 1.0, 0.0, true);
    cut.mix(ramp(4), 8);
    early.mix(ramp(4), -2, 2.0, 0.0, true);
    const double wrappedExpect[10] = {3, 4, 0, 0, 0, 0, 0, 0, 1, 2};
    const double cutExpect[10] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    const double earlyExpect[10] = {6, 8, 0, 0, 0, 0, 0, 0, 2, 4};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(wrapped.at(i, 0), wrappedExpect[i]) << i;
        EXPECT_EQ(cut.at(i, 0), cutExpect[i]) << i;
        EXPECT_EQ(early.at(i, 0), earlyExpect[i]) << i;
    }
    // A source longer than the loop goes round more than once.
    AudioBuffer small(1, 3);
    small.mix(ramp(7), 0, 1.0, 0.0, true);
    EXPECT_EQ(small.at(0, 0), 1 + 4 + 7);
    EXPECT_EQ(small.at(2, 0), 3 + 6);
    // Dropped, not wrapped, when it starts before the buffer without wrap.
    AudioBuffer before(1, 4);
    before.mix(ramp(4), -2);
    EXPECT_EQ(before.at(0, 0), 3);
    EXPECT_EQ(before.at(1, 0), 4);
    EXPECT_EQ(before.at(2, 0), 0);
}

TEST(AudioBuffer, MonoIntoStereoIsPannedWithEqualPower) {
    AudioBuffer one(1, 1);
    one.at(0, 0) = 1.0;
    AudioBuffer centre(2, 1), left(2, 1), right(2, 1);
    centre.mix(one, 0, 1.0, 0.0);
    left.mix(one, 0, 1.0, -1.0);
    right.mix(one, 0, 1.0, 1.0);
    EXPECT_NEAR(centre.at(0, 0), 1.0, 1e-9);
    EXPECT_NEAR(centre.at(0, 1), 1.0, 1e-9);
    EXPECT_NEAR(left.at(0, 1), 0.0, 1e-9);
    EXPECT_NEAR(right.at(0, 0), 0.0, 1e-9);
    // Same power wherever it is placed.
    for (double pan : {-1.0, -0.5, 0.0, 0.3, 1.0}) {
        AudioBuffer b(2, 1);
        b.mix(one, 0, 1.0, pan);
        EXPECT_NEAR(b.at(0, 0) * b.at(0, 0) + b.at(0, 1) * b.at(0, 1), 2.0, 1e-9) << pan;
    }
    // Stereo into mono is the average.
    AudioBuffer mono(1, 1);
    mono.mix(left, 0);
    EXPECT_NEAR(mono.at(0, 0), std::sqrt(2.0) / 2.0, 1e-9);
}

TEST(AudioBuffer, NormaliseSoftClipFadesAndDc) {
    AudioBuffer b(2, 100);
    for (int i = 0; i < 100; ++i) {
        b.at(i, 0) = 0.5 + 0.01 * i;
        b.at(i, 1) = -3.0 * (i == 40);
    }
    b.normalise(0.8);
    EXPECT_NEAR(b.peak(), 0.8, 1e-12);
    EXPECT_NEAR(b.at(40, 1), -0.8, 1e-12);
    b.removeDc();
    double mean = 0.0;
    for (int i = 0; i < 100; ++i) mean += b.at(i, 0);
    EXPECT_NEAR(mean, 0.0, 1e-9);
    b.fadeIn(10.0 / 44100);
    b.fadeOut(10.0 / 44100);
    EXPECT_EQ(b.at(0, 0), 0.0);
    EXPECT_EQ(b.at(99, 0), 0.0);
    AudioBuffer silent(1, 10);
    silent.normalise(1.0);  // nothing to scale: stays silent, no division by zero
    EXPECT_EQ(silent.peak(), 0.0);
    AudioBuffer loud(1, 3);
    loud.at(0, 0) = 100.0;
    loud.at(1, 0) = -100.0;
    loud.at(2, 0) = 0.001;
    loud.softClip(2.0);
    EXPECT_LT(loud.at(0, 0), 0.5);  // bounded by 1/drive
    EXPECT_GT(loud.at(0, 0), 0.49);
    EXPECT_EQ(loud.at(1, 0), -loud.at(0, 0));
    EXPECT_NEAR(loud.at(2, 0), 0.001, 1e-8);
}

// Largest jump between neighbouring samples, the seam from the last to the first included.
double worstLoopStep(const AudioBuffer& b, double* seam) {
    double worst = 0.0;
    for (int i = 1; i < b.frames(); ++i) worst = std::fmax(worst, std::fabs(b.at(i, 0) - b.at(i - 1, 0)));
    *seam = std::fabs(b.at(0, 0) - b.at(b.frames() - 1, 0));
    return worst;
}

TEST(AudioBuffer, ToLoopJoinsAContinuousSoundAtAnyLength) {
    // 0.25 s of a 333 Hz sine is 83.25 cycles: cut plainly, the loop jumps from the crest
    // back to zero.
    AudioBuffer long_(1, secondsToFrames(0.35));
    Oscillator osc(Waveform::Sine, 333.0);
    for (int i = 0; i < long_.frames(); ++i) long_.at(i, 0) = osc.next();
    const int loopFrames = secondsToFrames(0.25);
    AudioBuffer plain(1, loopFrames);
    plain.mix(long_, 0);
    double plainSeam = 0.0;
    const double plainWorst = worstLoopStep(plain, &plainSeam);
    EXPECT_GT(plainSeam, 5 * plainWorst);

    const AudioBuffer loop = long_.toLoop(loopFrames, secondsToFrames(0.05));
    ASSERT_EQ(loop.frames(), loopFrames);
    double seam = 0.0;
    const double worst = worstLoopStep(loop, &seam);
    EXPECT_LE(seam, 1.01 * plainWorst);
    EXPECT_LE(worst, 1.5 * plainWorst);  // the crossfade itself makes no click either
}

TEST(AudioBuffer, LoopedFilteringCarriesTheFilterStateRoundTheSeam) {
    // A square loop through a smoothing filter: the first pass starts from rest and would
    // leave a step at the seam; the looped pass starts where the loop ends.
    AudioBuffer b(1, 4410);
    for (int i = 0; i < b.frames(); ++i) b.at(i, 0) = (i / 441) % 2 ? -1.0 : 1.0;
    double state = 0.0;
    auto smooth = [&state](double x) { return state += 0.02 * (x - state); };
    AudioBuffer once = b;
    once.process(0, smooth);
    state = 0.0;
    b.processLooped(0, smooth);
    double seamOnce = 0.0, seamLooped = 0.0;
    const double worstOnce = worstLoopStep(once, &seamOnce);
    worstLoopStep(b, &seamLooped);
    EXPECT_GT(seamOnce, 10 * worstOnce);
    EXPECT_LE(seamLooped, 1.01 * worstOnce);
}

TEST(LoopSequencer, BeatsLandOnWholeSamplesAndNotesRingRoundTheLoop) {
    LoopSequencer seq(120, 2);  // 8 beats of 22050 frames
    EXPECT_EQ(seq.mix().frames(), 8 * 22050);
    EXPECT_EQ(seq.mix().channels(), 2);
    EXPECT_EQ(seq.frameAt(1.0), 22050);
    EXPECT_EQ(seq.frameAt(0.25), 5513);  // 5512.5 rounded
    AudioBuffer note(1, 3 * 22050);
    for (int i = 0; i < note.frames(); ++i) note.at(i, 0) = 1.0;
    seq.place(note, 7.0, 0.5, 0.0);  // last beat, rings two beats into the start
    EXPECT_NEAR(seq.mix().at(7 * 22050, 0), 0.5, 1e-12);
    EXPECT_NEAR(seq.mix().at(22050 - 1, 1), 0.5, 1e-12);
    EXPECT_EQ(seq.mix().at(2 * 22050, 0), 0.0);
    LoopSequencer echo(120, 1);
    AudioBuffer click(1, 1);
    click.at(0, 0) = 1.0;
    echo.placeWithEcho(click, 0.0, 1.0, 0.0, 1.0, 0.5, 2);
    const AudioBuffer& m = echo.mix();
    EXPECT_NEAR(m.at(0, 0) * m.at(0, 0) + m.at(0, 1) * m.at(0, 1), 2.0, 1e-9);
    EXPECT_NEAR(m.at(22050, 0) * m.at(22050, 0) + m.at(22050, 1) * m.at(22050, 1), 0.5, 1e-9);
    EXPECT_NEAR(m.at(44100, 0) * m.at(44100, 0) + m.at(44100, 1) * m.at(44100, 1), 0.125, 1e-9);
    EXPECT_GT(m.at(22050, 0), m.at(22050, 1));  // echoes bounce from side to side
    EXPECT_LT(m.at(44100, 0), m.at(44100, 1));
}

}  // namespace
}  // namespace sj::synth
