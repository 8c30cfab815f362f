#pragma once
// One finished sound of the game: 16-bit PCM at 44100 Hz, mono or stereo, interleaved.
// `loop` sounds are made to play round without a click (movement loops, fight loops,
// music); the others play once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sj {

struct SynthSound {
    std::string name;  // e.g. "sfx/bite", "music/menu"
    int sampleRate = 44100;
    int channels = 1;
    bool loop = false;
    double peakLevel = 1.0;  // full scale 1.0; the loudest sample was normalised to this
    std::vector<std::int16_t> samples;  // interleaved frames

    std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double lengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
    // The samples as floats in [-1, 1], the form audio clips hold (the mixer plays the
    // 16-bit samples as they are).
    std::vector<float> toFloat() const {
        std::vector<float> out(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            out[i] = static_cast<float>(samples[i]) / 32768.0f;
        return out;
    }
};

}  // namespace sj
