#pragma once
// The crocodile's own sounds: its movement loops, its bite and fight loop, eating, being
// hurt and dying.
#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

class CreatureSounds {
public:
    // Heavy four-legged footfalls with the belly and tail dragging over sand (loop).
    static AudioBuffer walkLoop(SynthRandom& random);
    // The same gait, quicker and lighter, with a huff of breath each stride (loop).
    static AudioBuffer runLoop(SynthRandom& random);
    // Water churned by the tail and legs: surging noise, a low swell, bubbles (loop).
    static AudioBuffer swimLoop(SynthRandom& random);
    // One bite: the jaws snap shut on a low thud, then a short growl.
    static AudioBuffer bite(SynthRandom& random);
    // The fight against an animal that fights back: a continuous growl with a jaw snap
    // at its start and one in the middle (loop).
    static AudioBuffer attackLoop(SynthRandom& random);
    // Chewing: wet crunches of bone in three jaw strokes.
    static AudioBuffer eat(SynthRandom& random);
    // A wet splat with a few drips.
    static AudioBuffer blood(SynthRandom& random);
    // A pained grunt on a thump.
    static AudioBuffer hurt(SynthRandom& random);
    // The death growl: long, falling, ending in an exhale.
    static AudioBuffer death(SynthRandom& random);
};

}  // namespace sj::synth
