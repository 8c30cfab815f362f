#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/window/AudioMixer.h"

namespace sj::test {
namespace {

// Mono samples that are all `level`.
std::shared_ptr<const AudioSamples> constant(float level, size_t frames, int rate = 1000) {
    return AudioSamples::fromVector(std::vector<float>(frames, level), 1, rate);
}

// Mono samples 0, 1, 2, ... / `divisor` (each frame tells where it was read).
std::shared_ptr<const AudioSamples> counting(size_t frames, int rate = 1000, float divisor = 100) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / divisor;
    return AudioSamples::fromVector(std::move(s), 1, rate);
}

// A mixer at 1000 frames per second without glides, so every value is exact.
AudioMixer exactMixer(float ramp = 0) { return AudioMixer({1000, ramp, 0.15f}); }

std::vector<float> mix(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    m.mix(out.data(), frames);
    return out;
}

TEST(AudioMixing, VolumeScalesAMonoSoundOnBothSpeakers) {
    AudioMixer m = exactMixer();
    m.update({{1, constant(0.5f, 100), 0, 0.4f, false}});
    std::vector<float> out = mix(m, 10);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.2f);
}

TEST(AudioMixing, StereoKeepsItsSidesAndOtherRatesAreResampled) {
    AudioMixer m = exactMixer();
    m.update({{1, AudioSamples::fromVector({0.1f, -0.3f, 0.1f, -0.3f}, 2, 1000), 0, 1, true}});
    std::vector<float> out = mix(m, 3);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.3f);

    // 500 frames per second into 1000: every second output frame lies between two samples.
    AudioMixer r = exactMixer();
    r.update({{2, counting(50, 500), 0, 1, false}});
    out = mix(r, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.005f);
    EXPECT_FLOAT_EQ(out[4], 0.01f);
    EXPECT_FLOAT_EQ(out[6], 0.015f);
}

TEST(AudioMixing, SixteenBitSamplesPlayLikeTheirFloatCopy) {
    // A stereo loop at another rate, so the 16-bit path also resamples, wraps and keeps sides.
    std::vector<std::int16_t> pcm;
    for (int i = 0; i < 40; ++i) pcm.insert(pcm.end(), {static_cast<std::int16_t>(i * 800 - 16000),
                                                        static_cast<std::int16_t>(-i * 700)});
    std::vector<float> floats;
    for (std::int16_t v : pcm) floats.push_back(static_cast<float>(v) / 32768.0f);
    AudioMixer a = exactMixer(0.01f), b = exactMixer(0.01f);
    a.update({{1, AudioSamples::fromPcm16(pcm.data(), pcm.size(), 2, 700), 0.01, 0.8f, true}});
    b.update({{1, AudioSamples::fromVector(floats, 2, 700), 0.01, 0.8f, true}});
    const std::vector<float> fromPcm = mix(a, 90), fromFloat = mix(b, 90);
    ASSERT_EQ(fromPcm.size(), fromFloat.size());
    for (size_t i = 0; i < fromPcm.size(); ++i) EXPECT_FLOAT_EQ(fromPcm[i], fromFloat[i]) << i;
    EXPECT_NE(fromPcm[0], fromPcm[1]);  // the sides differ

    // 16-bit data that is missing is no sound at all.
    AudioMixer c = exactMixer();
    c.update({{2, AudioSamples::fromPcm16(nullptr, 10, 1, 1000), 0, 1, true}});
    EXPECT_EQ(c.voiceCount(), 0u);
}

TEST(AudioMixing, ALoopGoesRoundAndAOneShotEndsAndStaysEnded) {
    AudioMixer m = exactMixer();
    m.update({{1, counting(4), 0, 1, true}, {2, constant(0.5f, 3), 0, 1, false}});
    std::vector<float> out = mix(m, 10);
    const float expected[] = {0.5f, 0.51f, 0.52f, 0.03f, 0.0f, 0.01f, 0.02f, 0.03f, 0.0f, 0.01f};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[2 * static_cast<size_t>(i)], expected[i]) << "frame " << i;

    // The model, a frame behind, still lists the finished one-shot: it is not played again.
    m.update({{1, counting(4), 0.01, 1, true}, {2, constant(0.5f, 3), 0.002, 1, false}});
    out = mix(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.02f);
    EXPECT_FLOAT_EQ(out[2], 0.03f);
    m.update({{1, counting(4), 0.0, 1, true}});
    mix(m, 1);
    EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(AudioMixing, AOneShotOverALoopAddsUp) {
    AudioMixer m = exactMixer();
    m.update({{1, constant(0.25f, 1000), 0, 0.8f, true}});
    mix(m, 5);
    m.update({{1, constant(0.25f, 1000), 0.005, 0.8f, true}, {7, constant(0.5f, 4), 0, 0.6f, false}});
    std::vector<float> out = mix(m, 6);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[2 * static_cast<size_t>(i)], 0.2f + 0.3f);
    EXPECT_FLOAT_EQ(out[8], 0.2f);
}

TEST(AudioMixing, PauseFadesOutAndResumesWhereTheModelHeldIt) {
    AudioMixer m = exactMixer(0.004f);  // 4 frames of glide
    auto s = counting(1000, 1000, 10000);
    m.update({{5, s, 0, 1, true}});
    mix(m, 100);
    // Paused: nothing is audible, the voice glides to silence and goes.
    m.update({});
    std::vector<float> out = mix(m, 6);
    EXPECT_FLOAT_EQ(out[0], 0.75f * 0.0100f);
    EXPECT_FLOAT_EQ(out[2 * 2], 0.25f * 0.0102f);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 5], 0.0f);
    EXPECT_EQ(m.voiceCount(), 0u);
    // Resumed at the position the model held (0.1 s): it glides in from there.
    m.update({{5, s, 0.1, 1, true}});
    out = mix(m, 5);
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.0100f);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.0103f);
    EXPECT_FLOAT_EQ(out[2 * 4], 0.0104f);
}

TEST(AudioMixing, AVolumeChangeGlidesAndADriftedVoiceJumpsToTheModel) {
    AudioMixer m = exactMixer(0.010f);  // 10 frames of glide
    auto s = constant(0.5f, 10000);
    m.update({{1, s, 0, 1, false}});
    mix(m, 20);
    m.update({{1, s, 0.02, 0.0f, false}});
    std::vector<float> out = mix(m, 12);
    EXPECT_NEAR(out[0], 0.45f, 1e-5f);
    EXPECT_NEAR(out[2 * 4], 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.0f);

    EXPECT_NEAR(m.voicePosition(1), 0.032, 1e-9);
    m.update({{1, s, 0.1, 0.0f, false}});  // within the tolerance of 0.15 s: kept
    EXPECT_NEAR(m.voicePosition(1), 0.032, 1e-9);
    m.update({{1, s, 2.0, 0.0f, false}});  // a hitch: it follows the model
    EXPECT_NEAR(m.voicePosition(1), 2.0, 1e-9);
}

TEST(AudioMixing, TheLimiterLeavesNormalLevelsAloneAndKeepsLoudSumsBelowFullScale) {
    for (float x : {0.0f, 0.3f, -0.6f, 0.9f, -0.9f}) EXPECT_FLOAT_EQ(AudioMixer::softClip(x), x);
    float previous = 0.9f;
    for (float x : {0.95f, 1.0f, 1.2f}) {
        const float y = AudioMixer::softClip(x);
        EXPECT_GT(y, previous) << x;
        EXPECT_LT(y, 1.0f) << x;
        EXPECT_FLOAT_EQ(AudioMixer::softClip(-x), -y);
        previous = y;
    }
    for (float x : {3.0f, 40.0f, 1e9f}) EXPECT_LE(std::fabs(AudioMixer::softClip(-x)), 1.0f);
    AudioMixer m = exactMixer();
    m.update({{1, constant(0.8f, 10), 0, 1, false}, {2, constant(0.8f, 10), 0, 1, false}});
    for (float s : mix(m, 5)) EXPECT_NEAR(s, AudioMixer::softClip(1.6f), 1e-6f);
    EXPECT_LT(AudioMixer::softClip(1.6f), 1.0f);
}

}  // namespace
}  // namespace sj::test
