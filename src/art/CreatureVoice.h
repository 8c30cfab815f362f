#pragma once
// A voice made the way throats make it: a buzzing source (the vocal folds) at a pitch that
// follows a curve, shaped by three resonances (formants, the mouth and throat). Growl
// roughness is an irregular flutter of the loudness plus a subharmonic at half the pitch;
// breath is noise through the same resonances. Screams, roars, growls and yelps are all
// this one voice with different curves.
#include "art/AudioBuffer.h"
#include "art/Contour.h"
#include "art/SynthRandom.h"

namespace sj::synth {

struct VoiceShape {
    double seconds = 1.0;
    Contour pitch{120.0};     // Hz
    Contour loudness{1.0};    // 0..1
    Contour formant1{700.0};  // Hz
    Contour formant2{1200.0};
    Contour formant3{2600.0};
    double formantQ = 6.0;
    double formant2Level = 0.6;
    double formant3Level = 0.3;
    double roughness = 0.0;    // 0..1, depth of the growl flutter
    double roughRate = 30.0;   // flutters per second
    double subharmonic = 0.0;  // 0..1, level of the tone an octave down
    double breath = 0.1;       // 0..1, noise into the resonances
    double chest = 0.0;        // 0..1, low-passed source added unshaped (body rumble)
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
    double jitter = 0.01;       // random pitch wander, fraction of the pitch
};

class CreatureVoice {
public:
    static AudioBuffer render(const VoiceShape& shape, SynthRandom& random);
};

}  // namespace sj::synth
