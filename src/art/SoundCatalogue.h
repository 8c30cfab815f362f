#pragma once
// Every sound the game has, by name: how it is made, whether it loops and how loud its
// peak is. The names are what scenes and audio clips refer to.
#include <string_view>
#include <vector>

#include "art/AudioBuffer.h"
#include "art/SynthRandom.h"

namespace sj::synth {

struct SoundRecipe {
    std::string_view name;
    bool loop;
    double peak;  // level the finished sound is normalised to (full scale 1.0)
    AudioBuffer (*make)(SynthRandom&);
};

class SoundCatalogue {
public:
    static const std::vector<SoundRecipe>& all();
    static const SoundRecipe* find(std::string_view name);
};

}  // namespace sj::synth
