#pragma once
// One clip of an Animation component and its playback: scene data gives name, length, wrap
// mode, speed and layer; the rest is the running state (time, weight, playing).
#include <string>

#include "platform/core/FieldList.h"
#include "platform/media/WrapMode.h"

namespace sj {

class AnimationState {
public:
    static void DescribeFields(FieldList<AnimationState>& f);

    std::string name;
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    float speed = 1;   // playback rate; 2 plays twice as fast
    int layer = 0;     // playing or cross-fading a clip stops the others of its layer

    float time = 0;       // seconds since the clip started, times its speed
    float weight = 0;     // 0..1
    bool enabled = false; // playing (also while it fades out)

    float normalizedTime() const { return length > 0 ? time / length : 0; }
    void setNormalizedTime(float t) { time = t * length; }

private:
    friend class Animation;
    // A running fade towards `fadeTo_` at `fadeRate_` weight per second.
    float fadeTo_ = 0, fadeRate_ = 0;
    bool fading_ = false;
};

}  // namespace sj
