#pragma once
// The pitched instruments of the music and the jingles. Each call renders one note as a
// mono buffer from its onset to the end of its ring-out.
#include "art/AudioBuffer.h"

namespace sj::synth {

class TunedInstruments {
public:
    // Steel pan: the tropical lead. Strong octave partial and a fifth above it, soft attack
    // bloom, a shimmering decay; a pan is never damped, so every note rings the same time.
    static AudioBuffer steelPan(double hz, double velocity = 1.0);
    // Marimba: wooden bars, a fundamental with the bar's high fourth partial and a mallet tick.
    static AudioBuffer marimba(double hz, double velocity = 1.0);
    // Round bass: sine with a touch of triangle, plucked and held for `seconds`.
    static AudioBuffer bass(double hz, double seconds, double velocity = 1.0);
    // Warm pad: two detuned saws through a low-pass, slow in and out.
    static AudioBuffer pad(double hz, double seconds, double velocity = 1.0);
    // Brass-like tone for fanfares: a saw whose low-pass opens on the attack.
    static AudioBuffer brass(double hz, double seconds, double velocity = 1.0);
    // Bell/chime: bright inharmonic partials, for coins and unlocks.
    static AudioBuffer bell(double hz, double seconds, double velocity = 1.0);
    // Square-wave blip, the classic arcade pickup tone.
    static AudioBuffer blip(double hz, double seconds, double velocity = 1.0);
};

}  // namespace sj::synth
