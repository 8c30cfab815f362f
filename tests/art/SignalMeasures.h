#pragma once
// Measurements the synthesiser tests take of rendered signals.
#include <cmath>
#include <vector>

#include "art/AudioBuffer.h"
#include "art/Oscillator.h"

namespace sj::synth::test {

// Sign changes from negative to non-negative in one channel.
inline int risingZeroCrossings(const AudioBuffer& b, int channel = 0) {
    int n = 0;
    for (int i = 1; i < b.frames(); ++i)
        if (b.at(i - 1, channel) < 0.0 && b.at(i, channel) >= 0.0) ++n;
    return n;
}

// Peak of a filter's output for a steady sine, measured after it has settled.
template <class Filter>
double steadyGain(Filter& filter, double hz) {
    Oscillator osc(Waveform::Sine, hz);
    double peak = 0.0;
    const int frames = 44100 / 2;
    for (int i = 0; i < frames; ++i) {
        const double y = filter.process(osc.next());
        if (i > frames / 2) peak = std::fmax(peak, std::fabs(y));
    }
    return peak;
}

}  // namespace sj::synth::test
