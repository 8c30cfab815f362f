#include "platform/window/AudioSamples.h"

namespace sj {

std::shared_ptr<const AudioSamples> AudioSamples::fromVector(std::vector<float> samples, int channels,
                                                             int frequency) {
    auto owned = std::make_shared<const std::vector<float>>(std::move(samples));
    auto out = std::make_shared<AudioSamples>();
    out->channels = channels > 0 ? channels : 1;
    out->frequency = frequency > 0 ? frequency : 44100;
    out->data = owned->data();
    out->frames = owned->size() / static_cast<std::size_t>(out->channels);
    out->owner = owned;
    return out;
}

}  // namespace sj
