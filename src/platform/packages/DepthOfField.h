#pragma once
// The depth-of-field camera effect: what the window layer needs to blur a camera's
// picture away from the plane in focus. The effect runs while the component is enabled;
// the focus scripts move `focalLength` and switch the effect on and off.
#include "platform/core/ClassRegistry.h"

namespace sj {

class DepthOfField : public Component {
public:
    static void Describe(ClassBuilder<DepthOfField>& c);

    // Distance from the camera to the plane in focus, in world units.
    float focalLength = 10;
    // Depth of the sharp zone around that plane, in world units.
    float focalSize = 0.05f;
    // Blur strength away from the sharp zone, 0..1.
    float aperture = 0.5f;
};

}  // namespace sj
