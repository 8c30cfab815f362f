#pragma once
// The two on-screen joystick inputs. Each has its own set of virtual axes: the primary
// one (the fixed stick, Joystick) steers the player animal; the secondary one (the
// floating stick, FloatingJoystick) only turns the second animal controller.
namespace sj {

enum class JoystickChannel { Primary, Secondary };

}  // namespace sj
