/*
 * Seeds the recurrence with the two samples before time zero, so the first output is the sine at
 * phaseTurns.
 */
#include "art/FixedSine.h"

#include "art/SynthMath.h"

namespace sj::synth {

FixedSine::FixedSine(double hz, double phaseTurns) {
    const double turns = hz / kSampleRate;
    c_ = 2.0 * cosineTurns(turns);
    y1_ = sineTurns(phaseTurns - turns);
    y2_ = sineTurns(phaseTurns - 2.0 * turns);
}

}  // namespace sj::synth
