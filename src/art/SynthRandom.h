#pragma once
// The synthesiser's own random numbers (splitmix64). The standard library's distributions
// are allowed to differ between implementations; these give the same numbers everywhere.
#include <cstdint>
#include <string_view>

namespace sj::synth {

class SynthRandom {
public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}
    // A generator seeded from a name, so every sound draws its own numbers whatever order
    // the sounds are made in.
    static SynthRandom forName(std::string_view name);

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1).
    double bipolar() { return 2.0 * uniform() - 1.0; }
    // Uniform integer in [lo, hi); lo when hi <= lo.
    int rangeInt(int lo, int hi);

private:
    std::uint64_t state_;
};

}  // namespace sj::synth
