#pragma once
// Water: bubbles, drops, the churn of swimming and the splash of something falling in.
#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

class WaterSounds {
public:
    // One bubble: a tone whose pitch rises quickly as it nears the surface.
    static AudioBuffer bubble(SynthRandom& random, double hz);
    // One drop falling back: a short falling blip.
    static AudioBuffer drop(SynthRandom& random, double hz);
    // Adds one bubble (or drop) of a random pitch at a random time and loudness.
    static void sprinkle(AudioBuffer& out, SynthRandom& random, bool bubbles, double hzLo,
                         double hzHi, double fromSeconds, double toSeconds, double gainLo,
                         double gainHi);
    // Swimming: surging filtered noise, a low swell and bubbles, as a seamless loop.
    static AudioBuffer churnLoop(SynthRandom& random, double loopSeconds);
    // A big body hitting the water.
    static AudioBuffer splash(SynthRandom& random);
};

}  // namespace sj::synth
