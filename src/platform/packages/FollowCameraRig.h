#pragma once
// The rig the gameplay camera hangs from: after everything has moved in a frame it
// glides towards its target's position plus `offset`, closing the same share of the gap
// every second whatever the frame rate. A free-look controller on the same object turns
// the rig; the camera itself is a child placed behind it.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class FollowCameraRig : public Component {
public:
    static void Describe(ClassBuilder<FollowCameraRig>& c);

    Ref<Transform> target;
    // Added to the target's position, in world axes.
    Vector3 offset;
    // How quickly the rig closes the gap, per second of scaled time; 0 or less keeps it
    // on the target exactly.
    float damping = 8;
    // Turns the rig to look at the target (rigs without a free-look controller).
    bool lookAtTarget = false;

    void SetTarget(Transform* newTarget) { target = newTarget; }
    // Jumps onto the target at once, without gliding.
    void SnapToTarget();
    Vector3 desiredPosition() const;

    void LateUpdate() override;
};

}  // namespace sj
