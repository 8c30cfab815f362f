/*
 * Builds sounds by layering filtered noise, decay curves and CreatureVoice growls in mono buffers.
 * The one-shots mix their layers into a buffer of fixed length and finish with a fade-out. The
 * walk, run and attack loops fold an over-long render with toLoop, then add their hits with the
 * wrap flag set, so a tail that passes the end carries on at the start. The layers draw from the
 * one SynthRandom passed in, so adding, removing or reordering a draw changes what follows it.
 */
#include "art/CreatureSounds.h"

#include "art/BiquadFilter.h"
#include "art/CreatureVoice.h"
#include "art/ExpDecay.h"
#include "art/NoiseSource.h"
#include "art/OnePoleFilter.h"
#include "art/Percussion.h"
#include "art/Sweep.h"
#include "art/SynthMath.h"
#include "art/WaterSounds.h"

namespace sj::synth {
namespace {

// Used twice per loop: added to the rendered length and passed to toLoop. The two must stay equal.
constexpr double kLoopFade = 0.08;  // seconds of crossfade at the seam of noise beds

// Belly and tail dragging through sand: band-limited noise swelling `strokes` times per
// loop. Rendered longer than the loop and folded into a seamless loop.
AudioBuffer dragBed(SynthRandom& random, double loopSeconds, int strokes, double level,
                    double centreHz) {
    // The swell is timed against the loop, not the longer bed. With a whole number of strokes, the
    // extra tail therefore repeats the swell of the loop's start. The swell itself runs from 0.1
    // to 1.0, so the drag never stops completely.
    const int loopFrames = secondsToFrames(loopSeconds);
    AudioBuffer bed = AudioBuffer::ofSeconds(1, loopSeconds + kLoopFade);
    NoiseSource noise(NoiseColour::Pink, random.next());
    BiquadFilter band(BiquadMode::BandPass, centreHz, 0.9);
    OnePoleFilter soft(OnePoleMode::LowPass, 2500.0);
    for (int i = 0; i < bed.frames(); ++i) {
        const double u = static_cast<double>(i) / loopFrames;
        const double swell = 0.55 + 0.45 * cosineTurns(u * strokes);
        bed.at(i, 0) = level * soft.process(band.process(noise.next())) * swell;
    }
    return bed.toLoop(loopFrames, secondsToFrames(kLoopFade));
}

// Sand grit thrown up by a foot: a short high burst.
AudioBuffer grit(SynthRandom& random, double seconds) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, seconds);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter band(BiquadMode::BandPass, random.range(1800.0, 3200.0), 1.2);
    // For the 0.06 s used by gaitLoop the time constant is 0.018 s, which leaves about 4% at the
    // end for the fade-out to remove.
    ExpDecay amp(seconds * 0.3);
    for (int i = 0; i < out.frames(); ++i) out.at(i, 0) = band.process(noise.next()) * amp.next();
    out.fadeIn(0.002);
    out.fadeOut(0.01);
    return out;
}

// The clack of big jaws shutting: two hard knocks a few milliseconds apart and a thud.
AudioBuffer jawSnap(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.25);
    NoiseSource noise(NoiseColour::White, random.next());
    BiquadFilter knockA(BiquadMode::BandPass, 1700.0, 3.0);
    BiquadFilter knockB(BiquadMode::BandPass, 2900.0, 4.0);
    ExpDecay ampA(0.012);
    ExpDecay ampB(0.008);
    const int second = secondsToFrames(0.006);
    for (int i = 0; i < out.frames(); ++i) {
        const double n = noise.next();
        double v = 3.0 * knockA.process(n) * ampA.next();
        // ampB is first stepped here, so the second knock starts at full level. Stepped from frame
        // 0 it would already have fallen to about 47% by 6 ms.
        if (i >= second) v += 2.0 * knockB.process(n) * ampB.next();
        out.at(i, 0) = v;
    }
    // Fades in the knocks before the thud is mixed, so the thud keeps its own onset.
    out.fadeIn(0.0005);
    out.mix(Percussion::thud(random, 0.35), 0, 0.7);
    out.fadeOut(0.03);
    return out;
}

// The common throat of bite, attackLoop, hurt and death. Pitch and loudness keep the VoiceShape
// defaults, a flat 120 Hz at full level, so each caller sets its own curves.
VoiceShape growlShape(double seconds) {
    VoiceShape v;
    v.seconds = seconds;
    v.formant1 = 450.0;
    v.formant2 = 900.0;
    v.formant3 = 2000.0;
    v.formantQ = 4.0;
    v.roughness = 0.8;
    v.roughRate = 28.0;
    v.subharmonic = 0.6;
    v.breath = 0.25;
    v.chest = 0.8;
    v.jitter = 0.03;
    return v;
}

// Footfalls of one loop: (time, weight) pairs placed with wrap-around.
struct Step {
    // Seconds from the start of the loop; gaitLoop shifts it by up to 6 ms either way, so keep it
    // at 0.006 or more to stay off negative frames.
    double at;
    // Goes to the thud itself; the mixing gain is separate.
    double weight;
};

// Lays the drag bed first, then a thud and a trailing puff of grit for each step. The steps are
// mixed after the fold, so the seam crossfade does not touch them.
AudioBuffer gaitLoop(SynthRandom& random, double loopSeconds, const Step* steps, int count,
                     double stepGain, int dragStrokes, double dragLevel) {
    AudioBuffer loop = dragBed(random, loopSeconds, dragStrokes, dragLevel, 520.0);
    for (int s = 0; s < count; ++s) {
        // The time shift and the gain are drawn in statements of their own, which fixes the order
        // of the draws; C++ leaves the order of argument evaluation open.
        const int frame = secondsToFrames(steps[s].at + random.range(-0.006, 0.006));
        const double gain = stepGain * random.range(0.88, 1.0);
        loop.mix(Percussion::thud(random, steps[s].weight), frame, gain, 0.0, true);
        loop.mix(grit(random, 0.06), frame + secondsToFrames(0.004), 0.12 * gain, 0.0, true);
    }
    return loop;
}

}  // namespace

// The second pair repeats the first 0.6 s later, half the 1.2 s loop. The two drag strokes peak at
// 0 and 0.6 s, just ahead of each pair.
AudioBuffer CreatureSounds::walkLoop(SynthRandom& random) {
    // A front foot and the opposite hind foot land close together, twice per loop.
    const Step steps[] = {{0.08, 0.95}, {0.23, 0.75}, {0.68, 0.9}, {0.83, 0.7}};
    return gaitLoop(random, 1.2, steps, 4, 1.0, 2, 0.16);
}

AudioBuffer CreatureSounds::runLoop(SynthRandom& random) {
    const Step steps[] = {{0.04, 0.65}, {0.13, 0.5}, {0.40, 0.6}, {0.49, 0.5}};
    AudioBuffer loop = gaitLoop(random, 0.72, steps, 4, 0.9, 2, 0.22);
    // A huff of breath each stride.
    for (double at : {0.25, 0.61}) {
        AudioBuffer huff = AudioBuffer::ofSeconds(1, 0.16);
        NoiseSource noise(NoiseColour::Pink, random.next());
        OnePoleFilter low(OnePoleMode::LowPass, 700.0);
        for (int i = 0; i < huff.frames(); ++i) {
            const double u = static_cast<double>(i) / huff.frames();
            // The squared half sine rises from zero to 1 in the middle and returns to nearly zero,
            // so the huff needs no fades.
            huff.at(i, 0) = low.process(noise.next()) * sineTurns(u * 0.5) * sineTurns(u * 0.5);
        }
        loop.mix(huff, secondsToFrames(at), 0.9, 0.0, true);
    }
    return loop;
}

AudioBuffer CreatureSounds::swimLoop(SynthRandom& random) {
    return WaterSounds::churnLoop(random, 2.4);
}

// The growl runs from 0.03 to 0.88 s and the last 0.02 s is the fade-out. Its loudness peaks at
// 0.08 s, which leaves the snap at frame 0 in the clear.
AudioBuffer CreatureSounds::bite(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.9);
    VoiceShape g = growlShape(0.85);
    g.pitch = Contour{{0.0, 95.0}, {0.3, 88.0}, {0.85, 70.0}};
    g.loudness = Contour{{0.0, 0.0}, {0.05, 1.0}, {0.35, 0.8}, {0.85, 0.0}};
    out.mix(CreatureVoice::render(g, random), secondsToFrames(0.03), 0.8);
    out.mix(jawSnap(random), 0, 1.0);
    out.fadeOut(0.02);
    return out;
}

AudioBuffer CreatureSounds::attackLoop(SynthRandom& random) {
    const double loopSeconds = 1.6;
    // The voice is rendered for 1.68 s. The pitch and first formant curves repeat their opening
    // rise from 1.6 s on, with points beyond the render, so the overlapping stretch moves as the
    // start does. Changing loopSeconds means moving those points too.
    VoiceShape g = growlShape(loopSeconds + kLoopFade);
    // Pitch and mouth move in a cycle of the loop's length so the fold matches up.
    g.pitch = Contour{{0.0, 92.0}, {0.5, 104.0}, {1.1, 86.0}, {1.6, 92.0}, {2.1, 104.0}};
    g.formant1 = Contour{{0.0, 420.0}, {0.6, 520.0}, {1.6, 420.0}, {2.2, 520.0}};
    // Held level, because a curve falling to zero would leave a gap on every pass.
    g.loudness = 0.8;
    AudioBuffer loop = CreatureVoice::render(g, random)
                           .toLoop(secondsToFrames(loopSeconds), secondsToFrames(kLoopFade));
    // The snaps join after the fold, so only the growl is crossfaded.
    loop.mix(jawSnap(random), secondsToFrames(0.004), 1.0, 0.0, true);
    loop.mix(jawSnap(random), secondsToFrames(0.8), 0.85, 0.0, true);
    return loop;
}

AudioBuffer CreatureSounds::eat(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 1.4);
    // A wet low squelch that rises and falls with the chewing.
    NoiseSource wet(NoiseColour::Brown, random.next());
    OnePoleFilter low(OnePoleMode::LowPass, 450.0);
    for (int i = 0; i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Starts at zero and peaks 2.6 times a second. Its low points at 0, 0.38 and 0.77 s fall
        // just before the three jaw strokes, so each thud comes as the squelch begins to swell.
        const double chew = 0.5 - 0.5 * cosineTurns(t * 2.6);
        out.at(i, 0) = 2.1 * low.process(wet.next()) * chew;
    }
    for (double stroke : {0.02, 0.42, 0.8}) {
        out.mix(Percussion::thud(random, 0.2), secondsToFrames(stroke), 0.45);
        // Even four crunches at the widest spacing end 0.38 s after their stroke begins (0.01 + 3
        // * 0.09 + 0.08), before the next stroke and well inside the buffer.
        const int crunches = random.rangeInt(2, 4);
        double at = stroke + 0.01;
        for (int c = 0; c < crunches; ++c) {
            AudioBuffer crunch = AudioBuffer::ofSeconds(1, random.range(0.04, 0.08));
            NoiseSource noise(NoiseColour::White, random.next());
            BiquadFilter band(BiquadMode::BandPass, random.range(1200.0, 3500.0), 1.4);
            ExpDecay amp(crunch.seconds() * 0.35);
            for (int i = 0; i < crunch.frames(); ++i) {
                // Crackle: the bone gives in little breaks, not one smooth burst.
                const double crackle = random.uniform() < 0.08 ? 3.0 : 1.0;
                // The spikes are applied before the filter, so they ring in its band instead of
                // standing out as bare clicks.
                crunch.at(i, 0) = band.process(noise.next() * crackle) * amp.next();
            }
            crunch.fadeIn(0.001);
            crunch.fadeOut(0.005);
            out.mix(crunch, secondsToFrames(at), random.range(0.7, 1.0));
            // The step can be shorter than the crunch just placed, so neighbours may overlap.
            at += random.range(0.04, 0.09);
        }
    }
    out.fadeIn(0.005);
    out.fadeOut(0.08);
    return out;
}

AudioBuffer CreatureSounds::blood(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.7);
    NoiseSource noise(NoiseColour::White, random.next());
    NoiseSource squelch(NoiseColour::Brown, random.next());
    BiquadFilter closing(BiquadMode::LowPass, 4000.0, 1.2);
    Sweep cutoff(4000.0, 300.0, 0.25);
    ExpDecay amp(0.09);
    for (int i = 0; i < out.frames(); ++i) {
        // Retuned every 16 samples to save work; the first pass at i = 0 sets the filter before it
        // is used.
        if ((i & 15) == 0) closing.set(cutoff.at(static_cast<double>(i) / kSampleRate), 1.2);
        const double a = amp.next();
        // The brown noise bypasses the closing filter, so the low body stays while the splash
        // dulls. Both share one decay.
        out.at(i, 0) = (closing.process(noise.next()) + 2.5 * squelch.next()) * a;
    }
    for (int d = 0; d < 5; ++d)
        WaterSounds::sprinkle(out, random, false, 600.0, 1100.0, 0.12, 0.55, 0.15, 0.3);
    out.fadeIn(0.001);
    out.fadeOut(0.05);
    return out;
}

// A yelp made from the growl: the pitch leaps from 160 to 225 Hz within 0.08 s and then drops,
// with less flutter and subharmonic so that the pitch stays clear.
AudioBuffer CreatureSounds::hurt(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.55);
    VoiceShape v = growlShape(0.5);
    v.pitch = Contour{{0.0, 160.0}, {0.08, 225.0}, {0.5, 110.0}};
    v.loudness = Contour{{0.0, 0.0}, {0.015, 1.0}, {0.15, 0.9}, {0.5, 0.0}};
    v.formant1 = Contour{{0.0, 550.0}, {0.5, 420.0}};
    v.formant2 = 1100.0;
    v.formant3 = 2300.0;
    v.roughness = 0.5;
    v.subharmonic = 0.3;
    out.mix(CreatureVoice::render(v, random), secondsToFrames(0.01), 0.9);
    out.mix(Percussion::thud(random, 0.5), 0, 0.8);
    out.fadeOut(0.02);
    return out;
}

// The exhale spans 1.35 to 2.25 s and swells to its peak at 1.8 s while the growl is dying away.
// The final fade takes the remaining 0.05 s, so lengthening either layer means lengthening the
// buffer.
AudioBuffer CreatureSounds::death(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 2.3);
    VoiceShape g = growlShape(2.2);
    g.pitch = Contour{{0.0, 112.0}, {0.4, 96.0}, {2.0, 52.0}};
    g.loudness = Contour{{0.0, 0.0}, {0.08, 1.0}, {1.2, 0.8}, {2.15, 0.0}};
    g.formant1 = Contour{{0.0, 560.0}, {2.2, 340.0}};
    g.formant2 = Contour{{0.0, 1000.0}, {2.2, 700.0}};
    g.formant3 = Contour{{0.0, 2200.0}, {2.2, 1700.0}};
    g.roughness = 0.9;
    g.subharmonic = 0.8;
    g.chest = 1.0;
    out.mix(CreatureVoice::render(g, random), 0, 1.0);
    // The last breath goes out of the big lungs.
    AudioBuffer exhale = AudioBuffer::ofSeconds(1, 0.9);
    NoiseSource air(NoiseColour::Pink, random.next());
    OnePoleFilter low(OnePoleMode::LowPass, 900.0);
    for (int i = 0; i < exhale.frames(); ++i) {
        const double u = static_cast<double>(i) / exhale.frames();
        exhale.at(i, 0) = low.process(air.next()) * sineTurns(0.5 * u);
    }
    out.mix(exhale, secondsToFrames(1.35), 0.9);
    out.fadeIn(0.005);
    out.fadeOut(0.05);
    return out;
}

}  // namespace sj::synth
