/*
 * Turns the time constant into a per-sample factor; zero or less gives one sample at the start
 * level, then silence.
 */
#include "art/ExpDecay.h"

#include "art/SynthMath.h"

namespace sj::synth {

ExpDecay::ExpDecay(double tauSeconds, double start)
    : factor_(tauSeconds > 0.0 ? expE(-1.0 / (tauSeconds * kSampleRate)) : 0.0), level_(start) {}

}  // namespace sj::synth
