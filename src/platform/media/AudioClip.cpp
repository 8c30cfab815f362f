/*
 * Builds a clip from samples and derives its length from their count.
 */
#include "platform/media/AudioClip.h"

namespace sj {

std::shared_ptr<AudioClip> AudioClip::Create(std::string clipName, std::vector<float> samples,
                                             int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>(std::move(clipName));
    clip->channels = channels > 0 ? channels : 1;
    clip->frequency = frequency > 0 ? frequency : 44100;
    // Uses the corrected channels and frequency, so the divisors are at least 1: 88200 samples, 2
    // channels at 44100 give 1 second.
    clip->length = static_cast<float>(static_cast<double>(samples.size()) / clip->channels /
                                      clip->frequency);
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace sj
