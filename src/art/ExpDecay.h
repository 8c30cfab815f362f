#pragma once
// exp(-t / tau), sample by sample: the natural fade of a struck or plucked thing. One
// multiplication per sample instead of an exponential.
namespace sj::synth {

class ExpDecay {
public:
    explicit ExpDecay(double tauSeconds, double start = 1.0);
    double next() {
        const double v = level_;
        level_ *= factor_;
        return v;
    }

private:
    double factor_;
    double level_;
};

}  // namespace sj::synth
