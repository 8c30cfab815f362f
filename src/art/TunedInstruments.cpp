/*
 * Renders single notes in two ways. Struck instruments add up decaying sine partials in a shared
 * helper; held ones and the blip pass oscillators through a low-pass filter and shape them with an
 * envelope. In that second group the envelope comes first, because its totalFrames sets the
 * buffer's length. No random numbers are passed in, so variation between notes comes from pitch,
 * velocity and, where there is one, length.
 */
#include "art/TunedInstruments.h"

#include "art/Envelope.h"
#include "art/ExpDecay.h"
#include "art/FixedSine.h"
#include "art/OnePoleFilter.h"
#include "art/Oscillator.h"
#include "art/SynthMath.h"

namespace sj::synth {
namespace {

// One sine of a struck note: `ratio` multiplies the note's frequency and `level` is the strength
// at the onset, before velocity.
struct Partial {
    double ratio;
    double level;
    double tau;  // decay time constant in seconds
};

// Sum of decaying sine partials, with a short linear attack against clicks.
AudioBuffer additive(double hz, double seconds, double velocity, const Partial* partials,
                     int count, double attackSeconds) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    const int attack = secondsToFrames(attackSeconds);
    for (int p = 0; p < count; ++p) {
        const double f = hz * partials[p].ratio;
        // Partials from 19845 Hz up are dropped, since those beyond half the sample rate would
        // fold back as false lower tones. A marimba note at 2200 Hz loses its 9.2 partial, which
        // would lie at 20240 Hz.
        if (f >= 0.45 * kSampleRate) continue;
        FixedSine osc(f);
        ExpDecay amp(partials[p].tau, partials[p].level * velocity);
        for (int i = 0; i < out.frames(); ++i) out.at(i, 0) += osc.next() * amp.next();
    }
    // The ramp starts at exactly 0; 0.004 s makes it 176 frames long. With no attack frames the
    // loop is skipped, so the division never sees zero, and the second test covers a buffer
    // shorter than the attack.
    for (int i = 0; i < attack && i < out.frames(); ++i)
        out.at(i, 0) *= static_cast<double>(i) / attack;
    out.fadeOut(0.03);
    return out;
}

}  // namespace

AudioBuffer TunedInstruments::steelPan(double hz, double velocity) {
    // The last partial sits 0.3% above the fundamental and beats slowly against it, 1.32 times a
    // second at 440 Hz, which gives the shimmer. It also has the longest decay.
    const Partial partials[] = {{1.0, 0.55, 0.55}, {2.0, 0.45, 0.35}, {3.0, 0.16, 0.18},
                                {4.02, 0.08, 0.10}, {1.003, 0.25, 0.7}};
    AudioBuffer out = additive(hz, 1.3, velocity, partials, 5, 0.004);
    // The pan's bloom: the octave swells in just after the strike.
    Oscillator bloom(Waveform::Sine, hz * 2.0);
    Envelope env({0.03, 0.15, 0.0, 0.05}, 0.12);
    // Stops when the swell is over; the rest of the note is the partials' decay alone.
    for (int i = 0; i < out.frames() && !env.finished(); ++i)
        out.at(i, 0) += 0.12 * velocity * bloom.next() * env.next();
    return out;
}

AudioBuffer TunedInstruments::marimba(double hz, double velocity) {
    // The top partial has a time constant of 12 ms against 250 ms for the fundamental, so it is
    // heard as the tick of the mallet.
    const Partial partials[] = {{1.0, 0.8, 0.25}, {3.93, 0.18, 0.05}, {9.2, 0.05, 0.012}};
    AudioBuffer out = additive(hz, 0.7, velocity, partials, 3, 0.002);
    return out;
}

AudioBuffer TunedInstruments::bass(double hz, double seconds, double velocity) {
    Envelope env({0.006, 0.2, 0.65, 0.08}, seconds);
    AudioBuffer out(1, env.totalFrames());
    FixedSine sine(hz);
    Oscillator tri(Waveform::Triangle, hz);
    FixedSine octave(hz * 2.0);
    OnePoleFilter tone(OnePoleMode::LowPass, 900.0);
    for (int i = 0; i < out.frames(); ++i) {
        const double e = env.next();
        // The octave is scaled by the envelope here and again with the whole note below, so it
        // fades faster than the rest and the tone grows rounder as it dies.
        const double raw = sine.next() + 0.35 * tri.next() + 0.12 * octave.next() * e;
        // Envelope and velocity are applied after the saturation, so a soft note is quieter but
        // not less saturated.
        out.at(i, 0) = velocity * saturate(1.3 * tone.process(raw)) * e;
    }
    return out;
}

AudioBuffer TunedInstruments::pad(double hz, double seconds, double velocity) {
    Envelope env({0.25, 0.5, 0.8, 0.5}, seconds);
    AudioBuffer out(1, env.totalFrames());
    // The saws lie 0.3% below and above the note; at 220 Hz they beat about 1.3 times a second,
    // which keeps the pad moving.
    Oscillator a(Waveform::Saw, hz * 0.997);
    Oscillator b(Waveform::Saw, hz * 1.003, 0.37);
    FixedSine c(hz * 0.5);
    // Two one-pole filters in series take the buzz off the saws more steeply than one could.
    OnePoleFilter low1(OnePoleMode::LowPass, 1100.0);
    OnePoleFilter low2(OnePoleMode::LowPass, 1800.0);
    for (int i = 0; i < out.frames(); ++i) {
        const double raw = 0.5 * (a.next() + b.next()) + 0.3 * c.next();
        out.at(i, 0) = velocity * low2.process(low1.process(raw)) * env.next();
    }
    return out;
}

AudioBuffer TunedInstruments::brass(double hz, double seconds, double velocity) {
    Envelope env({0.03, 0.25, 0.75, 0.18}, seconds);
    // A second envelope drives the filter, so brightness can fall back sooner and further than
    // loudness.
    Envelope brightness({0.04, 0.3, 0.45, 0.2}, seconds);
    AudioBuffer out(1, env.totalFrames());
    Oscillator saw(Waveform::Saw, hz);
    Oscillator saw2(Waveform::Saw, hz * 1.004, 0.2);
    Oscillator vibrato(Waveform::Sine, 5.2);
    OnePoleFilter low1(OnePoleMode::LowPass, 800.0);
    OnePoleFilter low2(OnePoleMode::LowPass, 800.0);
    for (int i = 0; i < out.frames(); ++i) {
        const double b = brightness.next();
        // At 440 Hz the cutoff runs from 660 Hz when b is 0 to 3300 Hz when b is 1.
        const double cutoff = hz * (1.5 + 6.0 * b);
        // The filters are retuned every 16 samples, about 0.36 ms. Sample 0 is included, so the
        // 800 Hz they were built with is never heard.
        if ((i & 15) == 0) {
            low1.setCutoff(cutoff);
            low2.setCutoff(cutoff);
            const double v = 1.0 + 0.004 * vibrato.next() * (i > 8000 ? 1.0 : i / 8000.0);
            saw.setFrequency(hz * v);
            saw2.setFrequency(hz * 1.004 * v);
        }
        const double raw = saw.next() + saw2.next();
        out.at(i, 0) = velocity * 0.6 * low2.process(low1.process(raw)) * env.next();
    }
    return out;
}

AudioBuffer TunedInstruments::bell(double hz, double seconds, double velocity) {
    // Decay times scale with the length. The fundamental still has about 13% of its level at the
    // end, and the fade in the helper closes it.
    const Partial partials[] = {{1.0, 0.6, 0.5 * seconds}, {2.0, 0.3, 0.3 * seconds},
                                {2.76, 0.25, 0.2 * seconds}, {5.4, 0.12, 0.08 * seconds},
                                {8.93, 0.06, 0.04 * seconds}};
    return additive(hz, seconds, velocity, partials, 5, 0.001);
}

AudioBuffer TunedInstruments::blip(double hz, double seconds, double velocity) {
    Envelope env({0.002, seconds * 0.6, 0.3, seconds * 0.5}, seconds * 0.5);
    AudioBuffer out(1, env.totalFrames());
    Oscillator sq(Waveform::Square, hz);
    // A quarter-width pulse has no fourth, eighth or twelfth harmonic, which makes it thinner than
    // an even square.
    sq.setPulseWidth(0.25);
    OnePoleFilter soften(OnePoleMode::LowPass, 9000.0);
    for (int i = 0; i < out.frames(); ++i)
        out.at(i, 0) = velocity * 0.5 * soften.process(sq.next()) * env.next();
    return out;
}

}  // namespace sj::synth
