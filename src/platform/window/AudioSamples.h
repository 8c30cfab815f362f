#pragma once
// Sample data the mixer plays: interleaved frames of floats in -1..1 at their own rate.
// The data belongs to `owner` (an audio clip, a synthesised sound), which this keeps alive
// for as long as a voice plays it, so the mixing thread never reads freed memory.
#include <cstddef>
#include <memory>
#include <vector>

namespace sj {

struct AudioSamples {
    const float* data = nullptr;
    std::size_t frames = 0;
    int channels = 1;
    int frequency = 44100;
    std::shared_ptr<const void> owner;

    double seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }

    // Samples owned by the result itself.
    static std::shared_ptr<const AudioSamples> fromVector(std::vector<float> samples, int channels, int frequency);
};

}  // namespace sj
