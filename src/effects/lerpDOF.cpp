/*
 * Moves the focal length a share of the remaining way each frame, then reverses or stops near the
 * goal.
 */
#include "effects/lerpDOF.h"

#include <utility>

#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"

namespace sj {

void lerpDOF::Describe(ClassBuilder<lerpDOF>& c) {
    c.field("startFL", &lerpDOF::startFL)
        .field("lerpTo", &lerpDOF::lerpTo)
        .field("damping", &lerpDOF::damping)
        .field("Optimizer", &lerpDOF::Optimizer)
        .field("PingPong", &lerpDOF::PingPong);
}

void lerpDOF::Awake() {
    dof_ = GetComponent<DepthOfField>();
    // A startFL of 0 means unset, so a real start of 0 cannot be given.
    if (startFL == 0 && dof_) startFL = dof_->focalLength;
}

void lerpDOF::Update() {
    if (!dof_) return;
    float& focal = dof_->focalLength;
    focal = Mathf::Lerp(focal, lerpTo, Time::smoothDeltaTime() * damping);
    // Shrinking steps may never land exactly on lerpTo; the defaults accept 7.75 to 8.25, ends
    // excluded.
    if (focal > lerpTo - Optimizer && focal < lerpTo + Optimizer) {
        if (PingPong)
            std::swap(startFL, lerpTo);
        else
            SetEnabled(false);
    }
}

}  // namespace sj
