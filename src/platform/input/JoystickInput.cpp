/*
 * Passes script reads of a joystick channel to the current InputState, differing only in the raw
 * flag, and gives 0 without a service.
 */
#include "platform/input/JoystickInput.h"

#include "platform/input/InputState.h"

namespace sj {

float JoystickInput::GetAxis(std::string_view name, JoystickChannel channel) {
    InputState* in = InputState::current();
    return in ? in->joystickAxis(channel, name, false) : 0.0f;
}

float JoystickInput::GetAxisRaw(std::string_view name, JoystickChannel channel) {
    InputState* in = InputState::current();
    return in ? in->joystickAxis(channel, name, true) : 0.0f;
}

}  // namespace sj
