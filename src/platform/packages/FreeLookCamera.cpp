#include "platform/packages/FreeLookCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"

namespace sj {

void FreeLookCamera::Describe(ClassBuilder<FreeLookCamera>& c) {
    c.field("yawSpeed", &FreeLookCamera::yawSpeed)
        .field("pitchSpeed", &FreeLookCamera::pitchSpeed)
        .field("minPitch", &FreeLookCamera::minPitch)
        .field("maxPitch", &FreeLookCamera::maxPitch);
}

void FreeLookCamera::OnEnable() {
    const Vector3 e = transform().localEulerAngles();
    yaw_ = e.y;
    pitch_ = Mathf::DeltaAngle(0, e.x);  // 350 degrees reads as 10 degrees up
}

void FreeLookCamera::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0 || (input_.x == 0 && input_.y == 0)) return;
    yaw_ = Mathf::Repeat(yaw_ + input_.x * yawSpeed * dt, 360);
    pitch_ = Mathf::Clamp(pitch_ - input_.y * pitchSpeed * dt, minPitch, maxPitch);
    transform().setLocalRotation(Quaternion::Euler(pitch_, yaw_, 0));
}

}  // namespace sj
