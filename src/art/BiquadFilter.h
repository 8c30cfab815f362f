#pragma once
// A second-order filter (the usual audio-cookbook low-pass, high-pass and band-pass forms):
// -12 dB per octave, with a resonance (Q) that shapes the corner. The band-pass has 0 dB
// at its centre, which is what makes the formants of the voices.
namespace sj::synth {

enum class BiquadMode { LowPass, HighPass, BandPass };

class BiquadFilter {
public:
    BiquadFilter(BiquadMode mode, double frequencyHz, double q = 0.7071);

    // Re-tunes the filter; its state carries on, so sweeps stay smooth.
    void set(double frequencyHz, double q);
    double process(double x) {
        // Transposed direct form II.
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void reset() { z1_ = z2_ = 0.0; }

private:
    BiquadMode mode_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace sj::synth
