/*
 * Converts a cutoff in hertz, held between 1 Hz and 0.49 of the sample rate, into the feedback
 * coefficient.
 */
#include "art/OnePoleFilter.h"

#include "art/SynthMath.h"

namespace sj::synth {

OnePoleFilter::OnePoleFilter(OnePoleMode mode, double cutoffHz) : mode_(mode) {
    setCutoff(cutoffHz);
}

void OnePoleFilter::setCutoff(double hz) {
    if (hz < 1.0) hz = 1.0;
    if (hz > 0.49 * kSampleRate) hz = 0.49 * kSampleRate;
    a_ = expE(-kTwoPi * hz / kSampleRate);
}

}  // namespace sj::synth
