#pragma once
// A state of an animation state machine: the clip it shows and how fast.
#include <string>

#include "platform/core/FieldList.h"

namespace sj {

struct AnimatorState {
    std::string name;
    std::string clip;  // the clip drawn in this state; empty means the state's name
    float length = 1;  // seconds of the clip
    bool loop = true;  // otherwise the clip holds its last pose
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying the speed, if named

    const std::string& clipName() const { return clip.empty() ? name : clip; }

    static void DescribeFields(FieldList<AnimatorState>& f) {
        f.field("name", &AnimatorState::name)
            .field("clip", &AnimatorState::clip)
            .field("length", &AnimatorState::length)
            .field("loop", &AnimatorState::loop)
            .field("speed", &AnimatorState::speed)
            .field("speedParameter", &AnimatorState::speedParameter);
    }
};

}  // namespace sj
