#include "art/Envelope.h"

#include "art/SynthMath.h"

namespace sj::synth {
namespace {
// The exponential segments fall by e^-5 (about -43 dB) over their nominal time.
constexpr double kFall = 5.0;
}

Envelope::Envelope(const Adsr& shape, double gateSeconds)
    : shape_(shape),
      attackFrames_(secondsToFrames(shape.attack)),
      gateFrames_(secondsToFrames(gateSeconds)),
      releaseFrames_(secondsToFrames(shape.release)) {
    if (gateFrames_ < attackFrames_) gateFrames_ = attackFrames_;
    const int decayFrames = secondsToFrames(shape.decay);
    decayFactor_ = decayFrames > 0 ? expE(-kFall / decayFrames) : 0.0;
    releaseFactor_ = releaseFrames_ > 1 ? expE(-kFall / (releaseFrames_ - 1)) : 0.0;
    releaseFloor_ = expE(-kFall);
}

double Envelope::next() {
    const int f = frame_++;
    if (f < attackFrames_) {
        level_ = static_cast<double>(f) / attackFrames_;
        return level_;
    }
    if (f < gateFrames_) {
        level_ = shape_.sustain + (1.0 - shape_.sustain) * decayPart_;
        decayPart_ *= decayFactor_;
        return level_;
    }
    if (f == gateFrames_) releaseStart_ = level_;
    if (f >= gateFrames_ + releaseFrames_ - 1) return 0.0;
    // Scaled so the curve meets zero exactly at the last release frame.
    const double v = releaseStart_ * (releasePart_ - releaseFloor_) / (1.0 - releaseFloor_);
    releasePart_ *= releaseFactor_;
    return v > 0.0 ? v : 0.0;
}

}  // namespace sj::synth
