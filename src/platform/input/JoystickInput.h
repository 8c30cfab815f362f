#pragma once
// The virtual axes of the two on-screen joystick inputs as game scripts read them:
// "Horizontal" and "Vertical" (-1..1) and "run". Where no on-screen stick is pushed, the
// platform axis of the same name answers (keyboard, gamepad, script override), so every
// screen can be played without touch; everything reads 0 while nothing is used.
#include <string_view>

#include "platform/input/JoystickChannel.h"

namespace sj {

struct JoystickInput {
    static float GetAxis(std::string_view name, JoystickChannel channel = JoystickChannel::Primary);
    static float GetAxisRaw(std::string_view name, JoystickChannel channel = JoystickChannel::Primary);
};

}  // namespace sj
