#include "platform/packages/FollowCameraRig.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"

namespace sj {

void FollowCameraRig::Describe(ClassBuilder<FollowCameraRig>& c) {
    c.field("target", &FollowCameraRig::target)
        .field("offset", &FollowCameraRig::offset)
        .field("damping", &FollowCameraRig::damping)
        .field("lookAtTarget", &FollowCameraRig::lookAtTarget)
        .op("SnapToTarget", &FollowCameraRig::SnapToTarget);
}

Vector3 FollowCameraRig::desiredPosition() const {
    return target ? target->position() + offset : transform().position();
}

void FollowCameraRig::SnapToTarget() {
    if (!target) return;
    transform().setPosition(desiredPosition());
    if (lookAtTarget) transform().LookAt(target->position());
}

void FollowCameraRig::LateUpdate() {
    if (!target) return;
    if (damping <= 0) {
        SnapToTarget();
        return;
    }
    const float share = 1 - std::exp(-damping * Time::deltaTime());
    const Vector3 here = transform().position();
    transform().setPosition(here + (desiredPosition() - here) * share);
    if (lookAtTarget && (target->position() - transform().position()).sqrMagnitude() > 1e-8f)
        transform().LookAt(target->position());
}

}  // namespace sj
