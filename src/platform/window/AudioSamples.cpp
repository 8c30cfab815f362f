/*
 * Builds sample descriptions from a float vector, which the result keeps alive through its owner,
 * or from 16-bit data that is only pointed at. Channel counts and frequencies of zero or less
 * become 1 and 44100, so the divisions by them hold.
 */
#include "platform/window/AudioSamples.h"

namespace sj {

std::shared_ptr<const AudioSamples> AudioSamples::fromVector(std::vector<float> samples, int channels,
                                                             int frequency) {
    auto owned = std::make_shared<const std::vector<float>>(std::move(samples));
    auto out = std::make_shared<AudioSamples>();
    out->channels = channels > 0 ? channels : 1;
    out->frequency = frequency > 0 ? frequency : 44100;
    // The vector is already in its final heap place, so this pointer stays good as long as the
    // owner.
    out->data = owned->data();
    out->frames = owned->size() / static_cast<std::size_t>(out->channels);
    out->owner = owned;
    return out;
}

std::shared_ptr<const AudioSamples> AudioSamples::fromPcm16(const std::int16_t* samples, std::size_t count,
                                                            int channels, int frequency,
                                                            std::shared_ptr<const void> owner) {
    auto out = std::make_shared<AudioSamples>();
    out->channels = channels > 0 ? channels : 1;
    out->frequency = frequency > 0 ? frequency : 44100;
    out->pcm16 = samples;
    // A null pointer gives no frames, whatever the count.
    out->frames = samples ? count / static_cast<std::size_t>(out->channels) : 0;
    out->owner = std::move(owner);
    return out;
}

}  // namespace sj
