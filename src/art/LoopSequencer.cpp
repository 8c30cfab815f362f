/*
 * Adds voices into one stereo buffer, turning beats into frames and wrapping at the end.
 */
#include "art/LoopSequencer.h"

#include <cmath>

#include "art/SynthMath.h"

namespace sj::synth {

// mix_ must stay the last member declared, because its size comes from frameAt and the other
// three.
LoopSequencer::LoopSequencer(int beatsPerMinute, int bars, int beatsPerBar)
    : beatsPerMinute_(beatsPerMinute > 0 ? beatsPerMinute : 120),
      bars_(bars > 0 ? bars : 1),
      beatsPerBar_(beatsPerBar > 0 ? beatsPerBar : 4),
      mix_(2, frameAt(bars_ * beatsPerBar_)) {}

// Rounds from the absolute beat, so errors do not build up along the loop.
int LoopSequencer::frameAt(double beat) const {
    return static_cast<int>(std::floor(beat * 60.0 * kSampleRate / beatsPerMinute_ + 0.5));
}

void LoopSequencer::place(const AudioBuffer& voice, double beat, double gain, double pan) {
    mix_.mix(voice, frameAt(beat), gain, pan, true);
}

void LoopSequencer::placeWithEcho(const AudioBuffer& voice, double beat, double gain, double pan,
                                  double echoBeats, double feedback, int repeats) {
    place(voice, beat, gain, pan);
    double g = gain;
    // The first echo goes opposite the voice; a centred voice starts at -0.6.
    double side = pan >= 0 ? -0.6 : 0.6;
    for (int r = 1; r <= repeats; ++r) {
        g *= feedback;
        place(voice, beat + r * echoBeats, g, side);
        side = -side;
    }
}

}  // namespace sj::synth
