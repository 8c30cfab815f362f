/*
 * Runs a source-filter voice one sample at a time. Two saws are added and fluttered, breath noise
 * joins them, and three parallel band-passes shape the sum. A low-passed copy of the buzz is added
 * beside them, and loudness scales the filtered result. Curves are read only once per control
 * block, while the flutter advances every sample.
 */
#include "art/CreatureVoice.h"

#include "art/BiquadFilter.h"
#include "art/NoiseSource.h"
#include "art/OnePoleFilter.h"
#include "art/Oscillator.h"
#include "art/SynthMath.h"

namespace sj::synth {

// Takes two draws for the noise seeds, then one per finished flutter cycle, even at zero
// roughness. A change to seconds or roughRate can therefore shift later draws from the same
// generator.
AudioBuffer CreatureVoice::render(const VoiceShape& shape, SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, shape.seconds);
    Oscillator source(Waveform::Saw);
    Oscillator sub(Waveform::Saw, 60.0, 0.3);
    NoiseSource breath(NoiseColour::White, random.next());
    NoiseSource wander(NoiseColour::Brown, random.next());
    // The starting tunings here are replaced at i = 0, before the first sample is made.
    BiquadFilter f1(BiquadMode::BandPass, 700.0, shape.formantQ);
    BiquadFilter f2(BiquadMode::BandPass, 1200.0, shape.formantQ);
    BiquadFilter f3(BiquadMode::BandPass, 2600.0, shape.formantQ);
    OnePoleFilter chestTone(OnePoleMode::LowPass, 300.0);
    OnePoleFilter smooth(OnePoleMode::LowPass, 7000.0);
    OnePoleFilter dcBlock(OnePoleMode::HighPass, 30.0);

    double roughPhase = 0.0;
    double roughRate = shape.roughRate;
    double loud = 0.0;
    // The wander noise also steps once per block, so this number sets the speed of the jitter as
    // well as the smoothness of the curves.
    const int control = 32;  // samples between re-tunings
    for (int i = 0; i < out.frames(); ++i) {
        if (i % control == 0) {
            const double t = static_cast<double>(i) / kSampleRate;
            double hz = shape.pitch.at(t);
            hz *= 1.0 + 4.0 * shape.jitter * wander.next();
            if (shape.vibratoHz > 0)
                hz *= 1.0 + shape.vibratoDepth * sineTurns(t * shape.vibratoHz);
            source.setFrequency(hz);
            sub.setFrequency(hz * 0.5);
            f1.set(shape.formant1.at(t), shape.formantQ);
            f2.set(shape.formant2.at(t), shape.formantQ);
            f3.set(shape.formant3.at(t), shape.formantQ);
            loud = shape.loudness.at(t);
        }
        // Growl flutter: each cycle of the flutter gets a slightly different length.
        roughPhase += roughRate / kSampleRate;
        if (roughPhase >= 1.0) {
            // Subtracting keeps the overshoot, so the flutter does not drift. A rate of 28 then
            // varies between 19.6 and 36.4.
            roughPhase -= 1.0;
            roughRate = shape.roughRate * random.range(0.7, 1.3);
        }
        const double flutterWave = sineTurns(roughPhase);
        // Only the positive half of the wave dips the level: roughness 0.8 goes down to 0.2, then
        // holds 1 for half a cycle.
        const double flutter = 1.0 - shape.roughness * (flutterWave > 0 ? flutterWave : 0.0);

        const double buzz = source.next() + shape.subharmonic * sub.next();
        const double excitation = buzz * flutter + shape.breath * 2.0 * breath.next();
        const double voiced = f1.process(excitation) + shape.formant2Level * f2.process(excitation) +
                              shape.formant3Level * f3.process(excitation);
        const double body = shape.chest * chestTone.process(buzz * flutter);
        // Loudness comes after the filters, so a zero also silences their ringing.
        out.at(i, 0) = dcBlock.process(smooth.process(voiced + body)) * loud;
    }
    return out;
}

}  // namespace sj::synth
