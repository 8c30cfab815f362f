/*
 * Answers which samples a clip plays from two caches, one keyed by the clip object for clips
 * carrying their own samples and one keyed by name for synthesised sounds. A clip's own samples
 * win; the synthesiser is asked only when the clip has none.
 */
#include "platform/window/AudioClipSamples.h"

#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"

namespace sj {

void AudioClipSamples::setSynthesiser(Synthesiser synthesiser) {
    synthesiser_ = std::move(synthesiser);
    synthesised_.clear();  // names that had no answer may have one now
}

std::shared_ptr<const AudioSamples> AudioClipSamples::find(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return nullptr;
    if (!clip->samples.empty()) {
        // A clip not met before gets an empty entry here, whose null weak pointer fails the test
        // below, so it is filled at once.
        Sampled& known = sampled_[clip.get()];
        const int channels = clip->channels > 0 ? clip->channels : 1;
        // A new clip at a freed clip's address, or samples given anew, are looked at again.
        if (known.clip.lock() != clip || !known.samples || known.samples->data != clip->samples.data() ||
            known.samples->frames != clip->samples.size() / static_cast<size_t>(channels)) {
            auto s = std::make_shared<AudioSamples>();
            s->data = clip->samples.data();
            s->channels = channels;
            // Whole frames only: 5 samples in 2 channels give 2 frames, and the odd sample is left
            // out.
            s->frames = clip->samples.size() / static_cast<size_t>(channels);
            s->frequency = clip->frequency > 0 ? clip->frequency : 44100;
            s->owner = clip;
            known = {clip, s};
        }
        if (sampled_.size() > 256) std::erase_if(sampled_, [](const auto& e) { return e.second.clip.expired(); });
        return known.samples;
    }
    const std::string& name = clip->recipe.empty() ? clip->name : clip->recipe;
    if (auto it = synthesised_.find(name); it != synthesised_.end()) return it->second;
    std::shared_ptr<const AudioSamples> made = synthesiser_ ? synthesiser_(name) : nullptr;
    if (made && made->empty()) made = nullptr;
    if (!made) Log::Info("Sound: no samples for the clip '" + name + "'; it plays silent");
    // A null answer is kept too, so the synthesiser is not asked again, nor the message logged
    // again, until setSynthesiser clears the map.
    synthesised_.emplace(name, made);
    return made;
}

}  // namespace sj
