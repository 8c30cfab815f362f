#pragma once
// Short interface sounds: button taps, the countdown tick, the typewriter of the mission
// text.
#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

class UiSounds {
public:
    // A soft, quick "bip" falling in pitch.
    static AudioBuffer button(SynthRandom& random);
    // A dry wood-block tick, one per second of a countdown.
    static AudioBuffer tick(SynthRandom& random);
    // One typewriter key.
    static AudioBuffer typewriter(SynthRandom& random);
};

}  // namespace sj::synth
