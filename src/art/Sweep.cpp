/*
 * Computes a gliding value in two ways: next steps sample by sample and keeps state, while at
 * works from a time and leaves that state alone.
 */
#include "art/Sweep.h"

#include "art/SynthMath.h"

namespace sj::synth {

Sweep::Sweep(double start, double end, double seconds, SweepShape shape)
    : start_(start), end_(end), frames_(secondsToFrames(seconds)), shape_(shape), value_(start) {
    // The logarithm of end / start needs two positive ends, so other values fall back to a
    // straight line.
    if (shape_ == SweepShape::Exponential && (start <= 0.0 || end <= 0.0))
        shape_ = SweepShape::Linear;
    if (shape_ == SweepShape::Exponential && frames_ > 0)
        ratio_ = exp2(log2(end / start) / frames_);
}

double Sweep::next() {
    if (frame_ >= frames_) return end_;
    const double v = shape_ == SweepShape::Linear
                         ? start_ + (end_ - start_) * frame_ / frames_
                         : value_;
    // In a linear sweep ratio_ stays 1, so this changes nothing there.
    value_ *= ratio_;
    ++frame_;
    return v;
}

double Sweep::at(double seconds) const {
    const double frame = seconds * kSampleRate;
    if (frames_ <= 0 || frame >= frames_) return end_;
    if (frame <= 0.0) return start_;
    const double u = frame / frames_;
    if (shape_ == SweepShape::Linear) return start_ + (end_ - start_) * u;
    return start_ * exp2(log2(end_ / start_) * u);
}

}  // namespace sj::synth
