#pragma once
// One clip of an animated object as drawing code poses it: the clip's name, the time
// within the clip (already wrapped or clamped by its wrap mode) and its blend weight.
// Weights of one object need not add up to 1; drawing normalises them.
#include <string>

namespace sj {

struct ClipWeight {
    std::string clip;
    float time = 0;
    float weight = 0;
};

}  // namespace sj
