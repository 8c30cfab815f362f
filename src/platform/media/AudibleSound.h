#pragma once
// One sound that a mixer should be playing now.
#include <cstdint>
#include <memory>

#include "platform/media/AudioClip.h"

namespace sj {

struct AudibleSound {
    std::uint64_t voice = 0;  // stays the same while this one playback goes on
    std::shared_ptr<AudioClip> clip;
    float position = 0;  // seconds into the clip
    float volume = 1;    // final gain: source volume, one-shot scale and AudioListener::volume
    bool loop = false;
};

}  // namespace sj
