/*
 * Names the clip fields that scene data can set and maps a freely running playback time to a
 * position within the clip.
 */
#include "platform/media/AnimationState.h"

#include <cmath>

namespace sj {

void AnimationState::DescribeFields(FieldList<AnimationState>& f) {
    f.field("name", &AnimationState::name)
        .field("length", &AnimationState::length)
        .field("wrapMode", &AnimationState::wrapMode)
        .field("speed", &AnimationState::speed)
        .field("layer", &AnimationState::layer);
}

float wrappedClipTime(float time, float length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            // fmod keeps the sign of the time: with length 2, time -0.5 stays -0.5 and becomes 1.5
            // here.
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(std::fabs(time), 2 * length);
            // With length 2, time 3 is on the way back and gives 4 - 3 = 1.
            return t > length ? 2 * length - t : t;
        }
        default:
            return time < 0 ? 0 : (time > length ? length : time);
    }
}

}  // namespace sj
