#pragma once
// An orbit camera for looking at animals: it circles its target (Rotation.targetObject),
// dragged round by a finger or the mouse, zoomed by a pinch or a right-button drag within
// its distance limits, and turning slowly by itself once left alone for a while. A tap or
// click on a selectable object (RaysCaster) makes it the new target, around which the
// camera settles. Every `refreshrate` seconds it also checks what lies straight ahead of
// it (RaysCaster.hitted). Objects between the camera and its target are kept out of the
// way by coming in front of them.
#include "creature/CamRotation.h"
#include "creature/Rays.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector2.h"

namespace sj {

class MyCamera : public Component {
public:
    static void Describe(ClassBuilder<MyCamera>& c);

    CamRotation Rotation;
    Rays RaysCaster;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    Routine checkView();
    void settleAroundTarget();
    void readInput();
    Vector3 lookPoint() const;

    float yaw_ = 0, pitch_ = 20;
    float idle_ = 0;
    bool mouseHeld_ = false;
    Vector2 lastMouse_;
    float lastPinch_ = -1;
};

}  // namespace sj
