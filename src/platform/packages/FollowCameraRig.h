#pragma once
// The rig the gameplay camera hangs from. After everything has moved in a frame it glides
// towards its target's position plus `offset`, closing the same share of the gap every
// second whatever the frame rate, and it swings round behind the target's heading with a
// short lag, so the player looks where the crocodile goes. While the player turns the
// camera with the free-look controller on the same object the swing holds off, and
// `returnDelay` seconds after the last look input it eases back behind the crocodile.
//
// The camera itself is a child (`camera`, else the first child) hung behind the rig. Each
// frame the rig keeps it out of walls and the ground - a ray from the rig to where the
// camera would hang pulls it in front of the first solid thing in the way (the target's
// own colliders and trigger volumes don't count) - and over the water line: where it would
// hang inside a volume tagged `waterTag` it is lifted above the volume's top.
//
// The rig also steers: it is what "seen from the camera" means for the direct steering
// scheme, so while it runs it puts a DirectSteering adapter in front of the controller.
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class DirectSteering;

class FollowCameraRig : public Component {
public:
    static void Describe(ClassBuilder<FollowCameraRig>& c);
    FollowCameraRig();
    ~FollowCameraRig() override;

    Ref<Transform> target;
    // Added to the target's position, in world axes.
    Vector3 offset;
    // How quickly the rig closes the gap, per second of scaled time; 0 or less keeps it
    // on the target exactly.
    float damping = 8;
    // Turns the rig to look at the target (rigs without a free-look controller).
    bool lookAtTarget = false;
    // Swinging behind the target's heading: the share of the angle closed per second (0
    // or less: the rig keeps its yaw), and the pause after a look input before it returns.
    float swingSpeed = 5;
    float returnDelay = 1.2f;
    // The camera on the rig (optional: the first child), how far it keeps from walls and
    // the ground, and how high over a water volume's top it stays.
    Ref<Transform> camera;
    float clearance = 0.35f;
    float waterClearance = 0.6f;
    std::string waterTag = "Water";

    void SetTarget(Transform* newTarget) { target = newTarget; }
    // Shakes the camera for `seconds` (scaled time), up to `strength` metres off its place,
    // fading out: the jolt of a bite.
    void Shake(float strength, float seconds);
    void ShakeForBite() { Shake(0.18f, 0.3f); }
    bool shaking() const { return shakeLeft_ > 0; }
    // Jumps onto the target and behind its heading at once, without gliding.
    void SnapToTarget();
    Vector3 desiredPosition() const;
    // The yaw the rig swings to: the target's heading on the ground, in degrees.
    float headingYaw() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Transform* cameraTransform() const;
    void swing(float dt);
    void placeCamera(float dt);
    // How far along `direction` (unit) from `from` the camera can hang, up to `length`.
    float freeLength(const Vector3& from, const Vector3& direction, float length) const;
    bool waterTopAbove(const Vector3& at, float& top) const;

    std::unique_ptr<DirectSteering> steering_;
    bool started_ = false;
    bool hadTarget_ = false;
    float sinceLook_ = 1e9f;
    float restPitch_ = 0;
    Vector3 restLocal_;
    bool haveRest_ = false;
    float pulledIn_ = 1;  // share of the full distance the camera hangs at
    float shakeStrength_ = 0, shakeLength_ = 0, shakeLeft_ = 0;
};

}  // namespace sj
