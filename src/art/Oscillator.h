#pragma once
// A phase-accumulating oscillator. The frequency may change every sample (pitch sweeps,
// vibrato); the phase carries on smoothly. Saw and square use a polynomial band-limited
// step at each jump so high notes do not fold back into harsh aliasing.
namespace sj::synth {

enum class Waveform { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Waveform shape = Waveform::Sine, double frequency = 440.0,
                        double phase = 0.0);

    void setFrequency(double hz) { increment_ = hz / 44100.0; }
    double frequency() const { return increment_ * 44100.0; }
    // Pulse width of the square wave, 0.5 = symmetric.
    void setPulseWidth(double width);
    double phase() const { return phase_; }

    // The current value in [-1, 1], then one sample forward.
    double next();

private:
    double blep(double t) const;

    Waveform shape_;
    double increment_;
    double phase_;
    double width_ = 0.5;
};

}  // namespace sj::synth
