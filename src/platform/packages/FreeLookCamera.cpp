/*
 * Adds up, once per frame, the turn from stick axes, held input and drag, and writes it to the
 * local rotation with roll fixed at zero. The kept yaw and pitch are reread from the transform on
 * enable and in the first turning frame after an idle one, so in between other code may rotate the
 * rig.
 */
#include "platform/packages/FreeLookCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"
#include "platform/input/InputState.h"
#include "platform/media/Camera.h"

namespace sj {

void FreeLookCamera::Describe(ClassBuilder<FreeLookCamera>& c) {
    c.field("yawSpeed", &FreeLookCamera::yawSpeed)
        .field("pitchSpeed", &FreeLookCamera::pitchSpeed)
        .field("minPitch", &FreeLookCamera::minPitch)
        .field("maxPitch", &FreeLookCamera::maxPitch)
        .field("dragDegrees", &FreeLookCamera::dragDegrees);
}

void FreeLookCamera::readRig() {
    const Vector3 e = transform().localEulerAngles();
    yaw_ = e.y;
    pitch_ = Mathf::DeltaAngle(0, e.x);  // 350 degrees reads as 10 degrees up
}

void FreeLookCamera::OnEnable() { readRig(); }

void FreeLookCamera::Update() {
    const bool wasLooking = looking_;
    // Cleared before the early returns, so a paused or idle frame reports false and the next turn
    // rereads the rig.
    looking_ = false;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Degrees this frame: the held input and the right stick turn at a rate, a drag by
    // the distance dragged.
    Vector2 rate = input_;
    Vector2 dragged;
    if (const InputState* in = InputState::current()) {
        rate.x += in->deviceAxis("LookHorizontal");
        rate.y += in->deviceAxis("LookVertical");
        const float height = static_cast<float>(Camera::screenHeight());
        // With 240 dragDegrees, dragging 540 pixels on a 1080-pixel-high screen turns 120 degrees,
        // whatever the frame time.
        if (height > 0) dragged = in->lookDrag() * (dragDegrees / height);
    }
    const float yawStep = rate.x * yawSpeed * dt + dragged.x;
    const float pitchStep = -rate.y * pitchSpeed * dt - dragged.y;  // dragging up looks up
    if (yawStep == 0 && pitchStep == 0) return;
    if (!wasLooking) readRig();
    looking_ = true;
    yaw_ = Mathf::Repeat(yaw_ + yawStep, 360);
    pitch_ = Mathf::Clamp(pitch_ + pitchStep, minPitch, maxPitch);
    transform().setLocalRotation(Quaternion::Euler(pitch_, yaw_, 0));
}

}  // namespace sj
