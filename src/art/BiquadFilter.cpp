/*
 * Turns a mode, a frequency and a Q into the five coefficients that process() applies to each
 * sample.
 */
#include "art/BiquadFilter.h"

#include "art/SynthMath.h"

namespace sj::synth {

BiquadFilter::BiquadFilter(BiquadMode mode, double frequencyHz, double q) : mode_(mode) {
    set(frequencyHz, q);
}

void BiquadFilter::set(double frequencyHz, double q) {
    // The limits keep the frequency above zero and below half the sample rate, and the floor on q
    // keeps the division for alpha finite.
    if (frequencyHz < 5.0) frequencyHz = 5.0;
    if (frequencyHz > 0.45 * kSampleRate) frequencyHz = 0.45 * kSampleRate;
    if (q < 0.1) q = 0.1;
    const double turns = frequencyHz / kSampleRate;
    const double cw = cosineTurns(turns);
    const double alpha = sineTurns(turns) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (mode_) {
        case BiquadMode::LowPass:
            b1 = 1.0 - cw;
            b0 = b2 = b1 / 2.0;
            break;
        case BiquadMode::HighPass:
            b1 = -(1.0 + cw);
            b0 = b2 = (1.0 + cw) / 2.0;
            break;
        case BiquadMode::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares process() a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

}  // namespace sj::synth
