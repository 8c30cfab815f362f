#pragma once
// An ADSR envelope: a straight rise over the attack, an exponential fall to the sustain
// level over the decay, held while the gate is open, then an exponential fall that lands
// exactly on zero at the end of the release (no click when the note ends).
namespace sj::synth {

struct Adsr {
    double attack = 0.005;  // seconds
    double decay = 0.1;     // seconds to fall (most of the way) to the sustain level
    double sustain = 0.0;   // level 0..1
    double release = 0.05;  // seconds
};

class Envelope {
public:
    // gateSeconds: how long the note is held before its release starts.
    Envelope(const Adsr& shape, double gateSeconds);

    double next();
    // Frames from the start to the end of the release.
    int totalFrames() const { return gateFrames_ + releaseFrames_; }
    bool finished() const { return frame_ >= totalFrames(); }

private:
    Adsr shape_;
    int attackFrames_;
    int gateFrames_;
    int releaseFrames_;
    double decayFactor_;
    double releaseFactor_;
    double releaseFloor_;
    int frame_ = 0;
    double level_ = 0.0;
    double decayPart_ = 1.0;  // remaining fraction of the fall from 1 to sustain
    double releasePart_ = 1.0;
    double releaseStart_ = 0.0;
};

}  // namespace sj::synth
