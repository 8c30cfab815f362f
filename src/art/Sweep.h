#pragma once
// A value that moves from a start to an end over a time and then stays: pitch drops of a
// kick drum, a closing filter, a rising power-up. Exponential sweeps move by equal ratios
// (what the ear hears as an even pitch glide); both ends must then be positive.
namespace sj::synth {

enum class SweepShape { Linear, Exponential };

class Sweep {
public:
    Sweep(double start, double end, double seconds, SweepShape shape = SweepShape::Exponential);

    // The value at this sample, then one sample forward.
    double next();
    // The value at a time (seconds) from the start.
    double at(double seconds) const;

private:
    double start_;
    double end_;
    int frames_;
    SweepShape shape_;
    double ratio_ = 1.0;  // per frame, exponential sweeps
    double value_;
    int frame_ = 0;
};

}  // namespace sj::synth
