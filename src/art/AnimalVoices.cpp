/*
 * Builds four mono animal and human sounds by filling in a VoiceShape of time curves and having
 * CreatureVoice::render turn it into samples. The three big-cat sounds start from one shared set
 * of values and overwrite what differs. Results are then finished as AudioBuffers: one-shots are
 * faded to zero, the loop is folded onto itself, and extra noises are mixed on top. The
 * SynthRandom passed in is used by one step after another, so changing the order of those steps
 * changes the sound.
 */
#include "art/AnimalVoices.h"

#include "art/BiquadFilter.h"
#include "art/CreatureVoice.h"
#include "art/NoiseSource.h"
#include "art/Percussion.h"
#include "art/Sweep.h"
#include "art/SynthMath.h"

namespace sj::synth {
namespace {

// Leaves pitch and loudness unset, so a caller must supply both. Callers also replace formant1; a
// plain number here acts as a flat curve.
VoiceShape bigCat(double seconds) {
    VoiceShape v;
    v.seconds = seconds;
    v.formant1 = 550.0;
    v.formant2 = 950.0;
    v.formant3 = 2000.0;
    v.formantQ = 4.0;
    v.roughness = 0.7;
    v.roughRate = 34.0;
    v.subharmonic = 0.5;
    v.breath = 0.45;
    v.chest = 0.6;
    v.jitter = 0.04;
    return v;
}

// A paw cutting the air: noise through a band that sweeps up then down.
AudioBuffer swipe(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.22);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter band(BiquadMode::BandPass, 800.0, 2.0);
    for (int i = 0; i < out.frames(); ++i) {
        const double u = static_cast<double>(i) / out.frames();
        // Retuned every 16 frames to save work; frame 0 counts, so the 800 Hz above is never
        // heard. The half sine takes the centre from 700 Hz up to 2900 at the middle and back.
        if ((i & 15) == 0) band.set(700.0 + 2200.0 * sineTurns(0.5 * u), 2.0);
        out.at(i, 0) = band.process(noise.next()) * sineTurns(0.5 * u);
    }
    return out;
}

}  // namespace

AudioBuffer AnimalVoices::scream(SynthRandom& random) {
    VoiceShape v;
    v.seconds = 1.4;
    v.pitch = Contour{{0.0, 380.0}, {0.12, 620.0}, {0.5, 690.0}, {1.0, 570.0}, {1.4, 420.0}};
    v.loudness = Contour{{0.0, 0.0}, {0.05, 1.0}, {1.0, 0.85}, {1.38, 0.0}};
    v.formant1 = Contour{{0.0, 850.0}, {1.4, 680.0}};
    v.formant2 = Contour{{0.0, 1250.0}, {0.6, 1500.0}, {1.4, 1800.0}};
    v.formant3 = Contour{{0.0, 2900.0}, {1.4, 3100.0}};
    v.formantQ = 7.0;
    v.formant2Level = 0.7;
    v.formant3Level = 0.45;
    v.roughness = 0.15;
    v.roughRate = 45.0;
    v.breath = 0.15;
    v.vibratoHz = 6.0;
    v.vibratoDepth = 0.02;
    v.jitter = 0.02;
    AudioBuffer out = CreatureVoice::render(v, random);
    // Multiplies the last frame by zero, so the sound stops without a click.
    out.fadeOut(0.02);
    return out;
}

AudioBuffer AnimalVoices::roar(SynthRandom& random) {
    VoiceShape v = bigCat(1.6);
    v.pitch = Contour{{0.0, 90.0}, {0.25, 150.0}, {0.8, 130.0}, {1.5, 70.0}};
    v.loudness = Contour{{0.0, 0.0}, {0.12, 1.0}, {1.0, 0.85}, {1.58, 0.0}};
    v.formant1 = Contour{{0.0, 350.0}, {0.3, 650.0}, {1.5, 400.0}};
    v.formant2 = Contour{{0.0, 800.0}, {0.3, 1100.0}, {1.5, 700.0}};
    AudioBuffer out = CreatureVoice::render(v, random);
    out.fadeOut(0.02);
    return out;
}

AudioBuffer AnimalVoices::roarLoop(SynthRandom& random) {
    const double loopSeconds = 2.4;
    const double fade = 0.12;
    // Renders 2.52 s, because toLoop needs 0.12 s beyond the loop's end to fade over its start.
    VoiceShape v = bigCat(loopSeconds + fade);
    // Curves repeat every 2.4 s so the folded loop matches up.
    v.pitch = Contour{{0.0, 110.0}, {0.4, 150.0}, {1.2, 118.0}, {1.6, 160.0},
                      {2.4, 110.0}, {2.8, 150.0}};
    // At 2.52 s this gives about 489 Hz, the same as at 0.12 s.
    v.formant1 = Contour{{0.0, 420.0}, {0.45, 680.0}, {1.2, 450.0}, {1.65, 700.0},
                         {2.4, 420.0}, {2.85, 680.0}};
    v.loudness = Contour{{0.0, 0.7}, {0.45, 1.0}, {1.2, 0.65}, {1.65, 1.0},
                         {2.4, 0.7}, {2.85, 1.0}};
    v.roughness = 0.8;
    v.breath = 0.4;
    AudioBuffer loop = CreatureVoice::render(v, random)
                           .toLoop(secondsToFrames(loopSeconds), secondsToFrames(fade));
    // The swipes start 1.2 s apart, half the loop, so they stay evenly spaced when it repeats.
    loop.mix(swipe(random), secondsToFrames(0.3), 0.5, 0.0, true);
    loop.mix(swipe(random), secondsToFrames(1.5), 0.5, 0.0, true);
    return loop;
}

AudioBuffer AnimalVoices::animalDeath(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 1.4);
    VoiceShape v = bigCat(1.3);
    v.pitch = Contour{{0.0, 145.0}, {0.3, 125.0}, {0.9, 72.0}, {1.3, 50.0}};
    v.loudness = Contour{{0.0, 0.0}, {0.06, 1.0}, {0.5, 0.7}, {1.28, 0.0}};
    v.formant1 = Contour{{0.0, 600.0}, {1.3, 380.0}};
    v.breath = 0.55;
    out.mix(CreatureVoice::render(v, random), 0, 1.0);
    // The thud starts while the voice is still fading; whatever passes 1.4 s is dropped, as this
    // mix does not wrap.
    out.mix(Percussion::thud(random, 0.9), secondsToFrames(0.85), 0.8);
    out.fadeOut(0.04);
    return out;
}

}  // namespace sj::synth
