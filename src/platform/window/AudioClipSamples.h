#pragma once
// Finds the samples to play for an audio clip. A clip that carries samples plays them
// (without copying them); a clip made from a synthesis recipe - or, without a recipe, a
// clip whose name is that of a synthesised sound ("sfx/bite", "music/menu") - gets its
// samples from the synthesiser the program sets (the game's sound bank). The answers are
// kept, and a name nothing answers for is logged once and stays silent.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/window/AudioSamples.h"

namespace sj {

class AudioClip;

class AudioClipSamples {
public:
    using Synthesiser = std::function<std::shared_ptr<const AudioSamples>(std::string_view name)>;

    void setSynthesiser(Synthesiser synthesiser);

    // The samples for `clip`, or null when there are none (silence).
    std::shared_ptr<const AudioSamples> find(const std::shared_ptr<AudioClip>& clip);

private:
    struct Sampled {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<const AudioSamples> samples;
    };
    Synthesiser synthesiser_;
    std::map<const AudioClip*, Sampled> sampled_;
    std::map<std::string, std::shared_ptr<const AudioSamples>, std::less<>> synthesised_;
};

}  // namespace sj
