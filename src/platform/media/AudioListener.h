#pragma once
// The ears of the scene (a component on the camera) and the two class-wide switches of
// all sound: the master volume and the pause. Pausing holds every source where it is;
// sources run on real time otherwise, so pausing the game's clock does not stop them.
#include "platform/core/ClassRegistry.h"

namespace sj {

class AudioListener : public Component {
public:
    static void Describe(ClassBuilder<AudioListener>&) {}

    static inline float volume = 1.0f;  // 0..1, multiplies every source
    static inline bool pause = false;
};

}  // namespace sj
