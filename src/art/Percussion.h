#pragma once
// The drum kit of the music tracks and the hits of the effects: each call renders one hit
// as a mono buffer that starts at its onset and ends when it has died away.
#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

class Percussion {
public:
    // Bass drum: a sine whose pitch falls from `punchHz` to `bodyHz`, with a short click.
    static AudioBuffer kick(SynthRandom& random, double bodyHz = 48.0, double punchHz = 150.0,
                            double seconds = 0.35);
    // Snare: a band of noise for the wires and a short tone for the shell.
    static AudioBuffer snare(SynthRandom& random, double seconds = 0.22);
    // Hand clap: three quick noise bursts and a short tail.
    static AudioBuffer clap(SynthRandom& random);
    // Hi-hat: high noise; `open` rings longer.
    static AudioBuffer hat(SynthRandom& random, bool open = false);
    // Shaker: a soft swish of high noise.
    static AudioBuffer shaker(SynthRandom& random, double strength = 1.0);
    // Hand drum: a skin tone that bends slightly down, plus the slap of the hand.
    static AudioBuffer conga(SynthRandom& random, double pitchHz);
    // Wood block / rim: a hollow knock.
    static AudioBuffer woodblock(SynthRandom& random, double pitchHz);
    // A heavy thud of something big landing on the ground: a low falling thump with a
    // burst of low-passed grit. `weight` 0..1 darkens and lengthens it.
    static AudioBuffer thud(SynthRandom& random, double weight);
};

}  // namespace sj::synth
