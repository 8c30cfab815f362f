/*
 * Renders single drum hits sample by sample into channel 0 of a new buffer. Noise and oscillators
 * pass through filters, are multiplied by short decays and summed; a closing fade, used by all but
 * the shaker, keeps the cut end from clicking. Each function takes exactly one draw from the
 * caller's generator, to seed its noise, so repeated hits differ in their noise while pitch and
 * timing stay the same.
 */
#include "art/Percussion.h"

#include "art/BiquadFilter.h"
#include "art/Envelope.h"
#include "art/ExpDecay.h"
#include "art/NoiseSource.h"
#include "art/OnePoleFilter.h"
#include "art/Oscillator.h"
#include "art/Sweep.h"
#include "art/SynthMath.h"

namespace sj::synth {

AudioBuffer Percussion::kick(SynthRandom& random, double bodyHz, double punchHz,
                             double seconds) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    Oscillator osc(Waveform::Sine);
    Sweep pitch(punchHz, bodyHz, 0.07);
    // The decay grows with the requested length, while the pitch drop and the click keep fixed
    // times.
    ExpDecay amp(seconds * 0.3);
    ExpDecay click(0.004);
    NoiseSource noise(NoiseColour::White, random.next());
    OnePoleFilter clickTone(OnePoleMode::LowPass, 3000.0);
    for (int i = 0; i < out.frames(); ++i) {
        // The pitch is set before the sample is taken, so the very first one already uses the
        // start of the sweep.
        osc.setFrequency(pitch.next());
        out.at(i, 0) = osc.next() * amp.next() + 0.25 * clickTone.process(noise.next()) * click.next();
    }
    out.fadeOut(0.02);
    return out;
}

AudioBuffer Percussion::snare(SynthRandom& random, double seconds) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter wires(BiquadMode::BandPass, 3500.0, 0.6);
    OnePoleFilter body(OnePoleMode::HighPass, 600.0);
    Oscillator shell(Waveform::Triangle, 190.0);
    ExpDecay noiseAmp(seconds * 0.28);
    ExpDecay toneAmp(0.03);
    for (int i = 0; i < out.frames(); ++i) {
        // The high-pass removes the low end the band-pass lets through, leaving the low part of
        // the sound to the 190 Hz shell.
        const double n = body.process(wires.process(noise.next()));
        out.at(i, 0) = 1.6 * n * noiseAmp.next() + 0.5 * shell.next() * toneAmp.next();
    }
    out.fadeOut(0.02);
    return out;
}

AudioBuffer Percussion::clap(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.25);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter band(BiquadMode::BandPass, 1300.0, 1.2);
    const int burst = secondsToFrames(0.011);
    ExpDecay tail(0.05);
    for (int i = 0; i < out.frames(); ++i) {
        double env = 0.0;
        // Three bursts of 11 ms each fall from 1 towards 0, like several hands landing slightly
        // apart. The tail is first stepped after them, so its decay begins about 33 ms in and not
        // at the start of the buffer.
        if (i < 3 * burst) {
            const int k = i % burst;
            env = 1.0 - static_cast<double>(k) / burst;
        } else {
            env = tail.next();
        }
        out.at(i, 0) = 2.2 * band.process(noise.next()) * env;
    }
    out.fadeOut(0.02);
    return out;
}

AudioBuffer Percussion::hat(SynthRandom& random, bool open) {
    const double seconds = open ? 0.3 : 0.07;
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter high(BiquadMode::HighPass, 7500.0, 0.8);
    ExpDecay amp(open ? 0.09 : 0.018);
    for (int i = 0; i < out.frames(); ++i) out.at(i, 0) = high.process(noise.next()) * amp.next();
    out.fadeOut(0.01);
    return out;
}

// Strength scales the level alone; filter and envelope are the same for strong and weak strokes.
AudioBuffer Percussion::shaker(SynthRandom& random, double strength) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.1);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter band(BiquadMode::BandPass, 6500.0, 1.0);
    Envelope env({0.012, 0.03, 0.0, 0.04}, 0.05);
    for (int i = 0; i < out.frames(); ++i)
        out.at(i, 0) = strength * 0.9 * band.process(noise.next()) * env.next();
    return out;
}

AudioBuffer Percussion::conga(SynthRandom& random, double pitchHz) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.35);
    Oscillator skin(Waveform::Sine);
    // The skin starts 18 percent sharp and relaxes to its pitch: a 220 Hz conga begins near 260
    // Hz.
    Sweep bend(pitchHz * 1.18, pitchHz, 0.04);
    ExpDecay amp(0.09);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter slap(BiquadMode::BandPass, 2200.0, 1.5);
    ExpDecay slapAmp(0.006);
    for (int i = 0; i < out.frames(); ++i) {
        skin.setFrequency(bend.next());
        out.at(i, 0) = skin.next() * amp.next() + 0.5 * slap.process(noise.next()) * slapAmp.next();
    }
    out.fadeOut(0.03);
    return out;
}

AudioBuffer Percussion::woodblock(SynthRandom& random, double pitchHz) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.09);
    Oscillator tone(Waveform::Sine, pitchHz);
    // The overtone is not a whole multiple of the pitch, which makes the sound knock like wood
    // instead of ringing like a string.
    Oscillator overtone(Waveform::Sine, pitchHz * 2.76);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter knock(BiquadMode::BandPass, pitchHz, 8.0);
    ExpDecay amp(0.018);
    ExpDecay fast(0.006);
    for (int i = 0; i < out.frames(); ++i) {
        // Reading the decay advances it, so it is read once per sample and shared by both tones.
        const double a = amp.next();
        out.at(i, 0) = (tone.next() + 0.3 * overtone.next()) * a +
                       0.8 * knock.process(noise.next()) * fast.next();
    }
    out.fadeOut(0.01);
    return out;
}

// A larger weight makes the hit longer, lower and duller. Weight 0 lasts 0.18 s and sweeps from
// 110 to 42 Hz; weight 1 lasts 0.32 s and sweeps from 80 to 34 Hz.
AudioBuffer Percussion::thud(SynthRandom& random, double weight) {
    const double seconds = 0.18 + 0.14 * weight;
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    Oscillator body(Waveform::Sine);
    Sweep pitch(110.0 - 30.0 * weight, 42.0 - 8.0 * weight, 0.06);
    ExpDecay amp(0.05 + 0.04 * weight);
    NoiseSource grit(NoiseColour::White, random.next());
    OnePoleFilter dark(OnePoleMode::LowPass, 1400.0 - 700.0 * weight);
    OnePoleFilter darker(OnePoleMode::LowPass, 2400.0 - 900.0 * weight);
    ExpDecay gritAmp(0.025 + 0.02 * weight);
    for (int i = 0; i < out.frames(); ++i) {
        body.setFrequency(pitch.next());
        // Two gentle low-passes in series cut the highs twice as steeply as one.
        const double g = darker.process(dark.process(grit.next()));
        out.at(i, 0) = body.next() * amp.next() + 1.4 * g * gritAmp.next();
    }
    // The noise starts at full level, so a 1 ms fade softens the onset.
    out.fadeIn(0.001);
    out.fadeOut(0.04);
    return out;
}

}  // namespace sj::synth
