#pragma once
// Noise: white (flat), pink (-3 dB per octave, softer, like surf) and brown (-6 dB per
// octave, a rumble), all drawn from the synthesiser's own generator.
#include <cstdint>

#include "art/SynthRandom.h"

namespace sj::synth {

enum class NoiseColour { White, Pink, Brown };

class NoiseSource {
public:
    NoiseSource(NoiseColour colour, std::uint64_t seed);

    // The next value. White is uniform in [-1, 1); pink and brown have an RMS level of
    // about 0.2 and peaks near 1.
    double next();

private:
    NoiseColour colour_;
    SynthRandom random_;
    double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    double brown_ = 0;
};

}  // namespace sj::synth
