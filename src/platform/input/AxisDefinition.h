#pragma once
// A named virtual axis or button of the platform input ("Horizontal", "run", "Fire1"):
// the keys that push it to -1 and +1 and how the keyboard value follows them. A button is
// an axis whose positive keys are read as held/went down/went up.
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace sj {

struct AxisDefinition {
    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
    // Units per second the keyboard value moves towards the pressed side (sensitivity)
    // and back to 0 when released (gravity); large values make it jump at once.
    float sensitivity = 3;
    float gravity = 3;
    // Pressing the opposite side jumps to 0 first instead of sliding through it.
    bool snap = true;
    // Gamepad values closer to 0 than this read as 0.
    float deadZone = 0.19f;

    // The table the game starts with: W/A/S/D and the arrows for "Horizontal" and
    // "Vertical", either Shift for "run", left Ctrl or the left mouse button for "Fire1".
    static std::vector<AxisDefinition> defaults();
};

}  // namespace sj
