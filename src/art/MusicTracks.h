#pragma once
// The two music loops, both eight bars in a sunny island style: steel pan melody over
// marimba, a round bass and hand percussion.
#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

class MusicTracks {
public:
    // Menus: relaxed, 100 beats per minute, C major pentatonic (19.2 s, stereo).
    static AudioBuffer menu(SynthRandom& random);
    // Gameplay: driving, 120 beats per minute, A minor pentatonic (16 s, stereo).
    static AudioBuffer gameplay(SynthRandom& random);
};

}  // namespace sj::synth
