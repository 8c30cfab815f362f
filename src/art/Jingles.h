#pragma once
// The little tunes of rewards and results: coin pickup, power-up, unlock, level won,
// level failed. All in C major so they sit with the menu music.
#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

class Jingles {
public:
    // A bright, quick rising arpeggio with a sparkle on top.
    static AudioBuffer coin(SynthRandom& random);
    // A rising sweep and bell arpeggio for a power-up or a revive.
    static AudioBuffer powerup(SynthRandom& random);
    // Bells and marimba climbing to a ringing chord: something bought or opened.
    static AudioBuffer unlock(SynthRandom& random);
    // The level-won fanfare: brass call, a drum hit, a held major chord.
    static AudioBuffer success(SynthRandom& random);
    // The level-failed sting: four falling, drooping brass notes.
    static AudioBuffer fail(SynthRandom& random);
};

}  // namespace sj::synth
