#pragma once
// Sample data the mixer plays: interleaved frames at their own rate, either floats in -1..1
// (`data`) or 16-bit PCM (`pcm16`, read as value / 32768), whichever is set. The game's
// synthesised sounds are 16-bit and played from where they were made, so music is not held
// a second time as floats (twice the size).
// The data belongs to `owner` (an audio clip, a synthesised sound), which this keeps alive
// for as long as a voice plays it, so the mixing thread never reads freed memory. Without
// an owner the data must outlive the audio output (a sound bank kept for the window's life).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sj {

struct AudioSamples {
    const float* data = nullptr;
    const std::int16_t* pcm16 = nullptr;
    std::size_t frames = 0;
    int channels = 1;
    int frequency = 44100;
    std::shared_ptr<const void> owner;

    bool empty() const { return (!data && !pcm16) || frames == 0; }
    double seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }

    // Samples owned by the result itself.
    static std::shared_ptr<const AudioSamples> fromVector(std::vector<float> samples, int channels, int frequency);
    // 16-bit samples the caller keeps (see `owner`); `count` samples, interleaved.
    static std::shared_ptr<const AudioSamples> fromPcm16(const std::int16_t* samples, std::size_t count,
                                                         int channels, int frequency,
                                                         std::shared_ptr<const void> owner = nullptr);
};

}  // namespace sj
