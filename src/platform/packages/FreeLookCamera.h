#pragma once
// Turns the camera rig by a look input: yaw around the vertical axis, pitch within limits.
// The look input comes from the gamepad's right stick ("LookHorizontal", "LookVertical"),
// from dragging over free screen space or with the right mouse button (InputState's look
// drag), and from SetLookInput, an axis state held from outside (-1..1 per axis).
//
// The player controller switches it off while the crocodile eats (SetEnabled(false)) and on
// again afterwards; switched off it leaves the rig as it is. Each time the look input starts
// it goes on from the rig's rotation at that moment, so a follow rig that swung the camera
// in between is not undone.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector2.h"

namespace sj {

class FreeLookCamera : public Component {
public:
    static void Describe(ClassBuilder<FreeLookCamera>& c);

    float yawSpeed = 120;   // degrees per second at full stick
    float pitchSpeed = 60;  // degrees per second at full stick
    float minPitch = -30;   // degrees; negative looks up
    float maxPitch = 60;    // degrees; positive looks down
    // Degrees turned by a drag across the whole height of the screen.
    float dragDegrees = 240;

    // x turns right, y raises the view.
    void SetLookInput(const Vector2& axes) { input_ = axes; }
    Vector2 lookInput() const { return input_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // True in a frame in which the player turned the camera.
    bool looking() const { return looking_; }

    void OnEnable() override;
    void OnDisable() override { looking_ = false; }
    void Update() override;

private:
    void readRig();
    Vector2 input_;
    float yaw_ = 0, pitch_ = 0;
    bool looking_ = false;
};

}  // namespace sj
