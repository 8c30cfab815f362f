#include "art/NoiseSource.h"

namespace sj::synth {

NoiseSource::NoiseSource(NoiseColour colour, std::uint64_t seed)
    : colour_(colour), random_(seed) {}

double NoiseSource::next() {
    const double white = random_.bipolar();
    switch (colour_) {
        case NoiseColour::White: return white;
        case NoiseColour::Pink: {
            // Sum of first-order filters approximating a 1/f spectrum (Kellet's weights).
            b0_ = 0.99886 * b0_ + white * 0.0555179;
            b1_ = 0.99332 * b1_ + white * 0.0750759;
            b2_ = 0.96900 * b2_ + white * 0.1538520;
            b3_ = 0.86650 * b3_ + white * 0.3104856;
            b4_ = 0.55000 * b4_ + white * 0.5329522;
            b5_ = -0.7616 * b5_ - white * 0.0168980;
            const double pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + white * 0.5362;
            b6_ = white * 0.115926;
            return pink * 0.11;
        }
        case NoiseColour::Brown: {
            // Leaky integration of white noise; the leak keeps it from drifting away.
            brown_ = 0.996 * brown_ + white * 0.06;
            return brown_ * 0.6;
        }
    }
    return white;
}

}  // namespace sj::synth
