#pragma once
// A sine of fixed pitch by the two-term recurrence y[n] = 2cos(w) y[n-1] - y[n-2]: one
// multiplication per sample, for the many steady partials of the tuned instruments. (The
// Oscillator is for pitches that move.) Over a few seconds it strays from an exact sine by
// a few parts in a million.
namespace sj::synth {

class FixedSine {
public:
    explicit FixedSine(double hz, double phaseTurns = 0.0);
    double next() {
        const double y = c_ * y1_ - y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double c_;
    double y1_;
    double y2_;
};

}  // namespace sj::synth
