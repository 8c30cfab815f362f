/*
 * Compares the Animator's state with flightState after each frame's updates and either flies the
 * camera or lands it. The first frame of a flight saves the camera's local pose and its starting
 * angle; later frames advance the angle and derive the height from the clip's progress. Landing
 * restores the saved pose.
 */
#include "effects/CameraFlight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"
#include "platform/media/Animator.h"
#include "platform/packages/FollowCameraRig.h"

namespace sj {

void CameraFlight::Describe(ClassBuilder<CameraFlight>& c) {
    c.field("camera", &CameraFlight::camera)
        .field("flightState", &CameraFlight::flightState)
        .field("degreesPerSecond", &CameraFlight::degreesPerSecond)
        .field("radius", &CameraFlight::radius)
        .field("startHeight", &CameraFlight::startHeight)
        .field("riseTo", &CameraFlight::riseTo);
}

void CameraFlight::LateUpdate() {
    Animator* machine = GetComponent<Animator>();
    FollowCameraRig* rig = GetComponent<FollowCameraRig>();
    bool inFlight = machine && machine->enabled() && machine->currentState() == flightState;
    if (!inFlight || !camera) {
        land();
        return;
    }
    Vector3 center = rig && rig->target ? rig->target->position() : transform().position();
    if (!flying_) {
        flying_ = true;
        // Saved in local terms and only once per flight, so the pose still fits if the rig has
        // moved meanwhile.
        restPosition_ = camera->localPosition();
        restRotation_ = camera->localRotation();
        Vector3 from = camera->position() - center;
        // The x, z order matches the sine and cosine below: a camera straight along +x starts at
        // 90 degrees.
        angle_ = std::atan2(from.x, from.z) * Mathf::Rad2Deg;  // start where the camera is
    }
    angle_ += degreesPerSecond * Time::deltaTime();
    // Clamped so that the height stops at riseTo; with the defaults, half the clip gives 3 + 5 *
    // 0.5 = 5.5.
    float share = Mathf::Clamp01(machine->normalizedTime());
    float height = startHeight + (riseTo - startHeight) * share;
    float a = angle_ * Mathf::Deg2Rad;
    camera->setPosition(center + Vector3{std::sin(a) * radius, height, std::cos(a) * radius});
    camera->LookAt(center + Vector3{0, 1, 0});
}

void CameraFlight::land() {
    // Runs in every frame outside a flight, so only the first call after one may restore the pose.
    if (!flying_) return;
    flying_ = false;
    if (!camera) return;
    camera->setLocalPosition(restPosition_);
    camera->setLocalRotation(restRotation_);
}

}  // namespace sj
