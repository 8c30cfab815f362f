/*
 * Steps a phase measured in turns, wrapped after each sample, and maps it to one of four
 * waveforms, with blep() smoothing the jumps of saw and square.
 */
#include "art/Oscillator.h"

#include <cmath>

#include "art/SynthMath.h"

namespace sj::synth {

Oscillator::Oscillator(Waveform shape, double frequency, double phase)
    : shape_(shape), increment_(frequency / kSampleRate), phase_(phase - std::floor(phase)) {}

void Oscillator::setPulseWidth(double width) {
    width_ = width < 0.05 ? 0.05 : (width > 0.95 ? 0.95 : width);
}

// Correction for a unit step at phase 0, spread over one sample either side.
double Oscillator::blep(double t) const {
    const double dt = std::fabs(increment_);
    // A stopped oscillator has no step width, and dividing by it would fail.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator::next() {
    const double p = phase_;
    double value = 0.0;
    switch (shape_) {
        case Waveform::Sine: value = sineTurns(p); break;
        case Waveform::Triangle:
            value = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
            break;
        case Waveform::Saw: value = 2.0 * p - 1.0 - blep(p); break;
        case Waveform::Square: {
            value = p < width_ ? 1.0 : -1.0;
            value += blep(p);
            // The falling edge sits at width_, so the phase is shifted to bring that edge to 0:
            // phase 0.2 with width 0.5 wraps to 0.7.
            double q = p - width_;
            if (q < 0.0) q += 1.0;
            value -= blep(q);
            break;
        }
    }
    phase_ += increment_;
    phase_ -= std::floor(phase_);
    return value;
}

}  // namespace sj::synth
