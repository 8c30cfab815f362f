/*
 * Keeps the view as two angles and a distance around a look point, and rebuilds the camera's
 * position from them in LateUpdate while a target is set. Update turns touches and mouse drags
 * into changes of those numbers. The tap selection runs in whichever update method
 * RaysCaster.Frame names; it changes the target and raises Rotation.Arrange, which LateUpdate
 * answers by working out the angles afresh before it places the camera.
 */
#include "creature/MyCamera.h"

#include <algorithm>
#include <cmath>

#include "creature/DraggableScript.h"
#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace sj {
namespace {

constexpr float kRadToDeg = 57.2957795f;
// How far in front of an obstacle the camera stays.
constexpr float kObstacleMargin = 0.3f;

}  // namespace

void MyCamera::Describe(ClassBuilder<MyCamera>& c) {
    c.field("Rotation", &MyCamera::Rotation).field("RaysCaster", &MyCamera::RaysCaster);
}

void MyCamera::Start() {
    settleAroundTarget();
    StartCoroutine("checkView", checkView());
}

// The view check: first one second after start, then every `refreshrate` seconds.
Routine MyCamera::checkView() {
    co_await WaitForSeconds{1};
    for (;;) {
        RaysCaster.castray(transform().position(), transform().forward());
        // The lower bound keeps a zero or negative refreshrate from casting without a pause.
        co_await WaitForSeconds{std::max(RaysCaster.refreshrate, 0.02f)};
    }
}

Vector3 MyCamera::lookPoint() const {
    return Rotation.targetObject->position() + Vector3{0, Rotation.height, 0};
}

// Keeps the side the camera now looks from, so a new target does not swing the view.
void MyCamera::settleAroundTarget() {
    Rotation.Arrange = false;
    idle_ = 0;
    if (!Rotation.targetObject) return;
    const Vector3 offset = transform().position() - lookPoint();
    const float flat = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    // An offset of almost no length has no direction, so the old angles stay.
    if (offset.magnitude() > 1e-3f) {
        // Inverse of the placement in LateUpdate, where yaw 0 puts the camera on the -z side: an
        // offset of (0, 0, -5) gives atan2(0, 5), which is 0.
        yaw_ = std::atan2(-offset.x, -offset.z) * kRadToDeg;
        pitch_ = std::atan2(offset.y, flat) * kRadToDeg;
    }
    // std::clamp needs each minimum to be no greater than its maximum.
    pitch_ = std::clamp(pitch_, Rotation.minPitch, Rotation.maxPitch);
    Rotation.distance = std::clamp(Rotation.distance, Rotation.minDistance, Rotation.maxDistance);
}

void MyCamera::readInput() {
    bool touched = false;
    float orbitX = 0, orbitY = 0, zoom = 0;
    if (Input::touchCount() >= 2) {
        const float pinch = (Input::GetTouch(0).position - Input::GetTouch(1).position).magnitude();
        // The first frame of a pinch only records the gap. After that, a gap growing from 200 to
        // 260 gives zoom -60, which shortens the distance.
        if (lastPinch_ >= 0) zoom = lastPinch_ - pinch;  // fingers apart: closer
        lastPinch_ = pinch;
        touched = true;
    } else {
        lastPinch_ = -1;
        if (Input::touchCount() == 1) {
            orbitX = Input::GetTouch(0).deltaPosition.x;
            orbitY = Input::GetTouch(0).deltaPosition.y;
            touched = true;
        }
    }
    const Vector2 mouse{Input::mousePosition().x, Input::mousePosition().y};
    const bool left = Input::GetMouseButton(0), right = Input::GetMouseButton(1);
    // The button must already have been held last frame, otherwise the jump from an old mouse
    // position would count as a drag.
    if ((left || right) && mouseHeld_ && Input::touchCount() == 0) {
        const Vector2 d = mouse - lastMouse_;
        if (left) {
            orbitX += d.x;
            orbitY += d.y;
        } else {
            zoom -= d.y;
        }
        touched = true;
    }
    // Recorded before the early return below, so the camera does not jump when a prop is let go.
    mouseHeld_ = left || right;
    lastMouse_ = mouse;
    // A finger or the mouse dragging a prop moves the prop, not the camera.
    if (DraggableScript::dragging()) {
        idle_ = 0;
        return;
    }
    yaw_ += orbitX * Rotation.orbitSpeed;
    pitch_ = std::clamp(pitch_ - orbitY * Rotation.orbitSpeed, Rotation.minPitch, Rotation.maxPitch);
    Rotation.distance =
        std::clamp(Rotation.distance + zoom * Rotation.zoomSpeed, Rotation.minDistance, Rotation.maxDistance);
    idle_ = touched ? 0 : idle_ + Time::deltaTime();
    if (idle_ >= Rotation.idleDelay) yaw_ += Rotation.idleRotationSpeed * Time::deltaTime();
}

void MyCamera::Update() {
    if (RaysCaster.Frame == everyFrameOptions::EveryFrame) RaysCaster.Update(transform());
    readInput();
}

void MyCamera::FixedUpdate() {
    if (RaysCaster.Frame == everyFrameOptions::PhysicsStep) RaysCaster.Update(transform());
}

void MyCamera::LateUpdate() {
    if (RaysCaster.Frame == everyFrameOptions::LateFrame) RaysCaster.Update(transform());
    // Must come before the placement, which would otherwise use angles belonging to the former
    // target.
    if (Rotation.Arrange) settleAroundTarget();
    if (!Rotation.targetObject) return;
    const Vector3 look = lookPoint();
    const Vector3 back = Quaternion::Euler(pitch_, yaw_, 0) * Vector3{0, 0, -1};
    float reach = Rotation.distance;
    if (Rotation.avoidObstacles) {
        RaycastHit hit;
        // A hit on the target itself does not shorten the reach. With a distance of 5, an obstacle
        // at 3 gives 2.7, and one at 0.6 gives the floor of 0.5.
        if (Physics::Raycast(look, back, hit, reach, Physics::AllLayers, false) &&
            hit.transform != Rotation.targetObject.get())
            reach = std::max(hit.distance - kObstacleMargin, 0.5f);
    }
    transform().setPosition(look + back * reach);
    transform().LookAt(look);
}

}  // namespace sj
