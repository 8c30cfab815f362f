/*
 * Makes water from filtered noise for the mass of it and tiny gliding sines for bubbles and drops.
 * The swimming loop and the splash each render a noise bed first and then scatter the small sounds
 * over it at random times. All draws come from one generator, so the order of the statements that
 * draw is part of the sound.
 */
#include "art/WaterSounds.h"

#include "art/BiquadFilter.h"
#include "art/ExpDecay.h"
#include "art/NoiseSource.h"
#include "art/OnePoleFilter.h"
#include "art/Oscillator.h"
#include "art/Sweep.h"
#include "art/SynthMath.h"

namespace sj::synth {

void WaterSounds::sprinkle(AudioBuffer& out, SynthRandom& random, bool bubbles, double hzLo,
                           double hzHi, double fromSeconds, double toSeconds, double gainLo,
                           double gainHi) {
    // One draw per statement: the order of draws inside one call is up to the compiler.
    const double hz = random.range(hzLo, hzHi);
    // Drawn before the bubble or drop is rendered, which takes further draws of its own.
    const int at = secondsToFrames(random.range(fromSeconds, toSeconds));
    const double gain = random.range(gainLo, gainHi);
    out.mix(bubbles ? bubble(random, hz) : drop(random, hz), at, gain);
}

// A sine that rises as it dies: one starting at 400 Hz ends between 720 and 1040 Hz. The decay
// leaves about 6% at the end, so the closing fade is needed against a click.
AudioBuffer WaterSounds::bubble(SynthRandom& random, double hz) {
    const double seconds = random.range(0.025, 0.05);
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    Oscillator tone(Waveform::Sine);
    Sweep rise(hz, hz * random.range(1.8, 2.6), seconds);
    ExpDecay amp(seconds * 0.35);
    for (int i = 0; i < out.frames(); ++i) {
        tone.setFrequency(rise.next());
        out.at(i, 0) = tone.next() * amp.next();
    }
    out.fadeIn(0.002);
    out.fadeOut(0.004);
    return out;
}

AudioBuffer WaterSounds::drop(SynthRandom& random, double hz) {
    const double seconds = random.range(0.03, 0.06);
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    Oscillator tone(Waveform::Sine);
    // The opposite glide to a bubble: a drop at 2000 Hz ends at 1100 Hz.
    Sweep fall(hz, hz * 0.55, seconds);
    ExpDecay amp(seconds * 0.3);
    for (int i = 0; i < out.frames(); ++i) {
        tone.setFrequency(fall.next());
        out.at(i, 0) = tone.next() * amp.next();
    }
    out.fadeIn(0.001);
    out.fadeOut(0.005);
    return out;
}

AudioBuffer WaterSounds::churnLoop(SynthRandom& random, double loopSeconds) {
    const double fade = 0.15;
    const int loopFrames = secondsToFrames(loopSeconds);
    // Rendered 0.15 s longer than the loop, so toLoop has extra material to blend over the seam.
    AudioBuffer bed = AudioBuffer::ofSeconds(1, loopSeconds + fade);
    NoiseSource surge(NoiseColour::Pink, random.next());
    NoiseSource swell(NoiseColour::Brown, random.next());
    NoiseSource spray(NoiseColour::White, random.next());
    BiquadFilter band(BiquadMode::BandPass, 800.0, 1.1);
    OnePoleFilter low(OnePoleMode::LowPass, 220.0);
    BiquadFilter high(BiquadMode::BandPass, 4500.0, 0.9);
    // Must be a whole number: u = 1 then falls on the same point of the stroke as u = 0, and the
    // swell meets itself at the seam. The same holds for the 2.0 in the slow sine below.
    const int strokes = 3;  // tail strokes per loop
    for (int i = 0; i < bed.frames(); ++i) {
        const double u = static_cast<double>(i) / loopFrames;
        // Each stroke pushes the water: louder and brighter, then it settles.
        const double stroke = 0.5 - 0.5 * cosineTurns(u * strokes);
        // Squaring narrows the stroke: halfway up, 0.5 becomes 0.25, leaving longer calm between
        // pushes.
        const double push = stroke * stroke;
        // The band's centre follows the push, from around 500 Hz at rest to around 1200 Hz, with a
        // slow drift of 150 Hz either way. It is updated every 32 samples.
        if ((i & 31) == 0) band.set(500.0 + 700.0 * push + 150.0 * sineTurns(u * 2.0), 1.1);
        const double v = (0.35 + 0.65 * push) * band.process(surge.next()) * 1.6 +
                         2.1 * low.process(swell.next()) +
                         0.06 * push * high.process(spray.next());
        bed.at(i, 0) = v;
    }
    // The bubbles are added after this, so the blend at the seam does not fade them.
    AudioBuffer loop = bed.toLoop(loopFrames, secondsToFrames(fade));
    const int bubbles = 14;
    for (int b = 0; b < bubbles; ++b) {
        // One draw per statement: the order of draws inside one call is up to the compiler.
        const double hz = random.range(350.0, 900.0);
        // A bubble may start as late as the last frame and run past the loop's end.
        const int at = random.rangeInt(0, loopFrames);
        const double gain = random.range(0.15, 0.35);
        loop.mix(bubble(random, hz), at, gain, 0.0, true);
    }
    loop.removeDc();
    return loop;
}

AudioBuffer WaterSounds::splash(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 1.0);
    NoiseSource noise(NoiseColour::White, random.next());
    NoiseSource hiss(NoiseColour::White, random.next());
    BiquadFilter band(BiquadMode::BandPass, 3000.0, 0.8);
    BiquadFilter spray(BiquadMode::HighPass, 4000.0, 0.7);
    Sweep centre(3000.0, 700.0, 0.35);
    ExpDecay body(0.12);
    ExpDecay sprayAmp(0.22);
    Oscillator plop(Waveform::Sine);
    Sweep plopPitch(190.0, 65.0, 0.12);
    ExpDecay plopAmp(0.07);
    const int sprayStart = secondsToFrames(0.02);
    for (int i = 0; i < out.frames(); ++i) {
        // The sweep is read by time because next moves one sample per call; called every 16
        // samples it would stretch 0.35 s to 5.6 s.
        if ((i & 15) == 0) band.set(centre.at(static_cast<double>(i) / kSampleRate), 0.8);
        plop.setFrequency(plopPitch.next());
        double v = 1.4 * band.process(noise.next()) * body.next() + 0.9 * plop.next() * plopAmp.next();
        // Filter, noise and decay stand still until frame 882, so the spray starts at full
        // strength 20 ms after the impact.
        if (i >= sprayStart) v += 0.35 * spray.process(hiss.next()) * sprayAmp.next();
        out.at(i, 0) = v;
    }
    // The latest bubble starts before 0.8 s and lasts at most 0.05 s; the latest drop below ends
    // by 0.91 s. Both are over before the closing fade begins at 0.92 s.
    for (int b = 0; b < 9; ++b)
        sprinkle(out, random, true, 300.0, 800.0, 0.12, 0.8, 0.1, 0.25);
    for (int d = 0; d < 6; ++d)
        sprinkle(out, random, false, 1200.0, 2200.0, 0.25, 0.85, 0.05, 0.12);
    out.fadeIn(0.002);
    out.fadeOut(0.08);
    return out;
}

}  // namespace sj::synth
