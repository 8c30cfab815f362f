#pragma once
// Voices of the people and the animals the crocodile hunts and fights.
#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

class AnimalVoices {
public:
    // A person's scream: "aah" rising in pitch and brightening towards "ee".
    static AudioBuffer scream(SynthRandom& random);
    // A big animal's roar: rough, breathy, the mouth opening and closing.
    static AudioBuffer roar(SynthRandom& random);
    // A fighting animal's snarl while it attacks, with paw swipes (loop).
    static AudioBuffer roarLoop(SynthRandom& random);
    // An animal dying: a roar that sinks into a whimper and a body falling.
    static AudioBuffer animalDeath(SynthRandom& random);
};

}  // namespace sj::synth
