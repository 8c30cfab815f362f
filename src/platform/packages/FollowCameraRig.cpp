/*
 * Moves a rig after its target and hangs a camera behind it. Each LateUpdate first places the rig,
 * then swing turns it towards the target's heading, and placeCamera comes last because it works
 * from the rig's final position and rotation. The rest pitch and the camera's rest offset are
 * recorded once and serve as the pose to return to. While enabled, the rig also has a steering
 * adapter installed in the current input, which asks it for heading and view.
 */
#include "platform/packages/FollowCameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"
#include "platform/input/DirectSteering.h"
#include "platform/input/InputState.h"
#include "platform/packages/FreeLookCamera.h"
#include "platform/physics/Physics.h"

namespace sj {
namespace {

// Measured from +z towards +x: a direction of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
// The height part is ignored.
float yawOf(const Vector3& d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }

bool belongsTo(const Transform* t, const Transform& owner) { return t && (t == &owner || t->IsChildOf(owner)); }

}  // namespace

void FollowCameraRig::Describe(ClassBuilder<FollowCameraRig>& c) {
    c.field("target", &FollowCameraRig::target)
        .field("offset", &FollowCameraRig::offset)
        .field("damping", &FollowCameraRig::damping)
        .field("lookAtTarget", &FollowCameraRig::lookAtTarget)
        .field("swingSpeed", &FollowCameraRig::swingSpeed)
        .field("returnDelay", &FollowCameraRig::returnDelay)
        .field("camera", &FollowCameraRig::camera)
        .field("clearance", &FollowCameraRig::clearance)
        .field("waterClearance", &FollowCameraRig::waterClearance)
        .field("waterTag", &FollowCameraRig::waterTag)
        .op("SnapToTarget", &FollowCameraRig::SnapToTarget)
        .op("ShakeForBite", &FollowCameraRig::ShakeForBite);
}

// The adapter gets a callback that reads the rig's state at the time of the call, so a later
// change of target or camera is picked up. Without a target, or while the rig is inactive, the
// frame goes back before valid is set. The view comes from the camera if there is one, else from
// the rig.
FollowCameraRig::FollowCameraRig()
    : steering_(std::make_unique<DirectSteering>([this] {
          DirectSteering::Frame f;
          Transform* cam = cameraTransform();
          if (!target || !isActiveAndEnabled()) return f;
          f.valid = true;
          f.heading = target->forward();
          f.view = cam ? cam->forward() : transform().forward();
          const FreeLookCamera* look = GetComponent<FreeLookCamera>();
          f.orbiting = look && look->isActiveAndEnabled() && look->looking();
          return f;
      })) {}

// Defined here because the header only forward-declares DirectSteering, and unique_ptr needs the
// full type to delete it.
FollowCameraRig::~FollowCameraRig() = default;

void FollowCameraRig::OnEnable() {
    if (InputState* in = InputState::current()) steering_->install(*in);
}

void FollowCameraRig::OnDisable() { steering_->uninstall(); }

Vector3 FollowCameraRig::desiredPosition() const {
    return target ? target->position() + offset : transform().position();
}

float FollowCameraRig::headingYaw() const { return target ? yawOf(target->forward()) : 0.0f; }

Transform* FollowCameraRig::cameraTransform() const {
    if (camera) return camera.get();
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void FollowCameraRig::SnapToTarget() {
    if (!target) return;
    transform().setPosition(desiredPosition());
    if (lookAtTarget) {
        transform().LookAt(target->position());
    } else if (swingSpeed > 0) {
        transform().setRotation(Quaternion::Euler(restPitch_, headingYaw(), 0));
    }
    // A large value counts as a look long past, so the swing resumes without waiting for
    // returnDelay.
    sinceLook_ = 1e9f;
    hadTarget_ = true;
}

// A new shake replaces a running one. Refusing zero seconds also keeps shakeLength_ above zero for
// the division in placeCamera.
void FollowCameraRig::Shake(float strength, float seconds) {
    if (seconds <= 0 || strength <= 0) return;
    shakeStrength_ = strength;
    shakeLength_ = shakeLeft_ = seconds;
}

void FollowCameraRig::swing(float dt) {
    if (lookAtTarget || swingSpeed <= 0 || dt <= 0) return;
    const FreeLookCamera* look = GetComponent<FreeLookCamera>();
    if (look && look->isActiveAndEnabled() && look->looking()) {
        sinceLook_ = 0;
        return;
    }
    sinceLook_ += dt;
    if (sinceLook_ < returnDelay) return;
    const Vector3 e = transform().eulerAngles();
    // The exponential gives the same turn over a second whatever the frame rate: at swingSpeed 5
    // and dt 0.02 the share is about 0.095. DeltaAngle takes the short way round, so from yaw 350
    // to heading 10 the gap is 20 and the new yaw about 351.9.
    const float share = 1 - std::exp(-swingSpeed * dt);
    const float yaw = e.y + Mathf::DeltaAngle(e.y, headingYaw()) * share;
    // Makes the pitch signed, so that 350 counts as -10 and eases to the rest pitch without a full
    // turn.
    const float pitchNow = Mathf::DeltaAngle(0, e.x);
    const float pitch = pitchNow + (restPitch_ - pitchNow) * share;
    transform().setRotation(Quaternion::Euler(pitch, yaw, 0));
}

// Casts again from 0.01 past each hit on the target. If the target is hit at 0.4 and a wall lies
// 1.0 further from the new origin, the result is 0.41 + 1.0 = 1.41. Without a target the first hit
// counts, and after eight hits on the target the distance covered so far is returned.
float FollowCameraRig::freeLength(const Vector3& from, const Vector3& direction, float length) const {
    Vector3 origin = from;
    float travelled = 0;
    // The target's own colliders are stepped through; anything else stops the camera.
    for (int tries = 0; tries < 8 && travelled < length; ++tries) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, length - travelled, Physics::AllLayers, false)) return length;
        const Transform* hitOwner = hit.gameObject ? &hit.gameObject->transform() : hit.transform;
        if (!target || !belongsTo(hitOwner, *target)) return travelled + hit.distance;
        travelled += hit.distance + 0.01f;
        origin = from + direction * travelled;
    }
    return std::min(travelled, length);
}

// Sets top only when it returns true. The rays cover 35 units, from 30 above the point to 5 below
// it; a hit on something else at 10 leaves 24.99 to search.
bool FollowCameraRig::waterTopAbove(const Vector3& at, float& top) const {
    // Down from well above the camera, stepping past whatever is not water.
    constexpr float kAbove = 30;
    Vector3 origin = at + Vector3{0, kAbove, 0};
    float left = kAbove + 5;
    for (int tries = 0; tries < 8 && left > 0; ++tries) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, Vector3::down(), hit, left)) return false;
        if (hit.gameObject && hit.gameObject->tag == waterTag) {
            top = hit.point.y;
            return true;
        }
        origin = hit.point + Vector3{0, -0.01f, 0};
        left -= hit.distance + 0.01f;
    }
    return false;
}

void FollowCameraRig::placeCamera(float dt) {
    Transform* cam = cameraTransform();
    if (!cam || !target) return;
    // Recorded before the rig first moves the camera. Reading it later would take a pulled-in or
    // shaken position for the rest position.
    if (!haveRest_) {
        restLocal_ = cam->localPosition();
        haveRest_ = true;
    }
    const Vector3 pivot = transform().position();
    const Vector3 full = transform().TransformPoint(restLocal_) - pivot;
    const float length = full.magnitude();
    if (length < 1e-4f) return;
    const Vector3 dir = full * (1 / length);
    // The ray reaches past the camera by clearance, so a wall just behind it counts too. At length
    // 4 and clearance 0.35, a wall at 2.35 leaves 2.0 free and allowed becomes 0.5.
    const float free = std::max(0.0f, freeLength(pivot, dir, length + clearance) - clearance);
    // The lower bound keeps the camera off the rig itself. On the way out, from 0.5 to 1 at dt
    // 0.02, the share grows by about 0.038 plus a fixed 0.01; the fixed part makes it arrive
    // instead of just coming closer.
    const float allowed = std::clamp(free / length, 0.05f, 1.0f);
    // In at once when something comes between, out again gently when it has gone.
    if (allowed < pulledIn_ || dt <= 0)
        pulledIn_ = allowed;
    else
        pulledIn_ = std::min(allowed, pulledIn_ + (1 - std::exp(-4 * dt)) * (allowed - pulledIn_) + 0.5f * dt);
    Vector3 at = pivot + dir * (length * pulledIn_);
    float top = 0;
    // Applies just above the surface as well: with top 2 and waterClearance 0.6, a camera at 1.9
    // or 2.3 is put at 2.6, while one at 3 stays.
    if (waterTopAbove(at, top) && at.y < top + waterClearance) at.y = top + waterClearance;
    if (shakeLeft_ > 0) {
        // A quick wobble across the view that dies away; towards the rig, never into a wall.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        // Falls from 1 to 0 over the shake: 0.1 s into a 0.3 s shake of strength 0.18, fade is
        // 0.67, so the offsets are scaled by 0.12.
        const float fade = shakeLeft_ / shakeLength_;
        const float phase = (shakeLength_ - shakeLeft_) * 60;
        const Vector3 across = transform().right() * std::sin(phase) + Vector3::up() * std::cos(phase * 1.3f) * 0.6f;
        at = at + across * (shakeStrength_ * fade) + (pivot - at).normalized() * (shakeStrength_ * fade);
    }
    // The next frame starts again from restLocal_, so the lift and the shake do not add up over
    // frames.
    cam->setPosition(at);
}

void FollowCameraRig::LateUpdate() {
    if (!target) {
        // A frame without a target clears this, so the next target found makes the rig turn behind
        // it at once.
        hadTarget_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        restPitch_ = Mathf::DeltaAngle(0, transform().eulerAngles().x);
    }
    if (!hadTarget_ && !lookAtTarget && swingSpeed > 0) {
        // A new target: start behind it rather than swinging round from anywhere.
        transform().setRotation(Quaternion::Euler(restPitch_, headingYaw(), 0));
        hadTarget_ = true;
    }
    const float dt = Time::deltaTime();
    if (damping <= 0) {
        transform().setPosition(desiredPosition());
        if (lookAtTarget) transform().LookAt(target->position());
    } else {
        const float share = 1 - std::exp(-damping * dt);
        const Vector3 here = transform().position();
        transform().setPosition(here + (desiredPosition() - here) * share);
        // When the rig sits practically on the target there is no direction to look in, so the
        // rotation is left alone.
        if (lookAtTarget && (target->position() - transform().position()).sqrMagnitude() > 1e-8f)
            transform().LookAt(target->position());
    }
    swing(dt);
    // With no time passing, as in a pause, the camera keeps its place and a shake does not run on.
    if (dt > 0) placeCamera(dt);
}

}  // namespace sj
