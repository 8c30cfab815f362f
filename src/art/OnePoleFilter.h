#pragma once
// The gentlest filter: -6 dB per octave above (low-pass) or below (high-pass) the cutoff.
// Cheap enough to re-tune every sample.
namespace sj::synth {

enum class OnePoleMode { LowPass, HighPass };

class OnePoleFilter {
public:
    OnePoleFilter(OnePoleMode mode, double cutoffHz);

    void setCutoff(double hz);
    double process(double x) {
        state_ = x + a_ * (state_ - x);  // low-pass: y += (1 - a)(x - y)
        return mode_ == OnePoleMode::LowPass ? state_ : x - state_;
    }
    void reset() { state_ = 0.0; }

private:
    OnePoleMode mode_;
    double a_ = 0.0;  // feedback coefficient
    double state_ = 0.0;
};

}  // namespace sj::synth
