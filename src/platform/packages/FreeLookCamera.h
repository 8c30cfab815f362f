#pragma once
// Turns the camera rig by a look input (a stick or a drag): yaw around the vertical axis,
// pitch within limits. The player controller switches it off while the crocodile eats
// (SetEnabled(false)) and on again afterwards; switched off it leaves the rig as it is,
// and switched on it goes on from the rig's rotation at that moment.
//
// The look input is set from outside every frame, or held: it is an axis state in
// -1..1 per axis, not a per-frame movement.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector2.h"

namespace sj {

class FreeLookCamera : public Component {
public:
    static void Describe(ClassBuilder<FreeLookCamera>& c);

    float yawSpeed = 120;   // degrees per second at full input
    float pitchSpeed = 60;  // degrees per second at full input
    float minPitch = -30;   // degrees; negative looks up
    float maxPitch = 60;    // degrees; positive looks down

    // x turns right, y raises the view.
    void SetLookInput(const Vector2& axes) { input_ = axes; }
    Vector2 lookInput() const { return input_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void OnEnable() override;
    void Update() override;

private:
    Vector2 input_;
    float yaw_ = 0, pitch_ = 0;
};

}  // namespace sj
