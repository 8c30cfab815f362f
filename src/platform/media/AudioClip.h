#pragma once
// A sound: its length, and either sample data or the name of a synthesis recipe that the
// mixer of the window build turns into samples. Headless runs only need the length, which
// decides when a sound that plays once is over.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Asset.h"

namespace sj {

class AudioClip : public Asset {
public:
    static constexpr const char* kKindName = "audio clip";

    using Asset::Asset;

    // A clip made from interleaved samples in -1..1; its length follows from them.
    static std::shared_ptr<AudioClip> Create(std::string clipName, std::vector<float> samples,
                                             int channels, int frequency);

    float length = 0;       // seconds
    int frequency = 44100;  // samples per second and channel
    int channels = 1;
    std::vector<float> samples;  // interleaved; empty for a synthesised clip
    std::string recipe;          // synthesis recipe for the mixer; empty for sampled clips
};

}  // namespace sj
