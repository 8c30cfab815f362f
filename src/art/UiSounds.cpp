/*
 * Builds interface sounds from a short tone and filtered noise, apart from the countdown tick,
 * which borrows the wood block. Noise seeds are drawn from the sound's own generator, so a sound
 * comes out the same each time. Brief fades at the edges prevent clicks.
 */
#include "art/UiSounds.h"

#include "art/BiquadFilter.h"
#include "art/ExpDecay.h"
#include "art/NoiseSource.h"
#include "art/Oscillator.h"
#include "art/Percussion.h"
#include "art/Sweep.h"

namespace sj::synth {

AudioBuffer UiSounds::button(SynthRandom& random) {
    // The clip table in SynthesisedClips.cpp states this length too; change both together.
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.08);
    Oscillator tone(Waveform::Sine);
    // The fall lasts 30 ms, about two time constants of the 14 ms decay, so the glide is over
    // before the tone has died away.
    Sweep pitch(1500.0, 900.0, 0.03);
    ExpDecay amp(0.014);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter click(BiquadMode::BandPass, 4000.0, 2.0);
    ExpDecay clickAmp(0.0015);
    for (int i = 0; i < out.frames(); ++i) {
        tone.setFrequency(pitch.next());
        out.at(i, 0) = tone.next() * amp.next() + 0.4 * click.process(noise.next()) * clickAmp.next();
    }
    out.fadeIn(0.0005);
    out.fadeOut(0.01);
    return out;
}

AudioBuffer UiSounds::tick(SynthRandom& random) {
    AudioBuffer out = Percussion::woodblock(random, 1700.0);
    out.fadeIn(0.0005);
    return out;
}

AudioBuffer UiSounds::typewriter(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.045);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter band(BiquadMode::BandPass, 3000.0, 2.0);
    Oscillator tone(Waveform::Sine, 2500.0);
    ExpDecay amp(0.004);
    ExpDecay toneAmp(0.007);
    // The key strikes, then the type bar lands on the paper a moment later.
    const int land = static_cast<int>(0.012 * 44100);
    ExpDecay landAmp(0.003);
    for (int i = 0; i < out.frames(); ++i) {
        // One noise sample feeds both the strike and the landing.
        const double n = band.process(noise.next());
        double v = n * amp.next() + 0.3 * tone.next() * toneAmp.next();
        // landAmp is first stepped at frame 529, so its decay begins with the landing and not with
        // the key.
        if (i >= land) v += 0.6 * n * landAmp.next();
        out.at(i, 0) = v;
    }
    out.fadeIn(0.0003);
    out.fadeOut(0.008);
    return out;
}

}  // namespace sj::synth
