#pragma once
// Animated focus for the depth-of-field effect on the same camera: the focal length
// glides towards `lerpTo` (by the share smoothed frame time x `damping` each frame). Once
// it is within `Optimizer` of it, a ping-pong focus swaps its two ends and travels back;
// otherwise the script turns itself off and the focus rests there.
#include "platform/core/ClassRegistry.h"
#include "platform/packages/DepthOfField.h"

namespace sj {

class lerpDOF : public Component {
public:
    static void Describe(ClassBuilder<lerpDOF>& c);

    // The other end of the travel; 0 takes the effect's focal length at creation.
    float startFL = 0;
    float lerpTo = 8;
    float damping = 0.25f;
    // How near `lerpTo` counts as arrived.
    float Optimizer = 0.25f;
    bool PingPong = true;

    void Awake() override;
    void Update() override;

private:
    Ref<DepthOfField> dof_;
};

}  // namespace sj
