#pragma once
// Which game key a keyboard key is. Keys are matched by their place on the keyboard (the
// SDL scancode), not by the letter printed on them, so W/A/S/D steer from the same four
// keys on every layout.
#include "platform/input/KeyCode.h"

namespace sj {

struct InputKeyMap {
    // The game key at an SDL scancode; KeyCode::None for keys the game does not know.
    static KeyCode fromScancode(int scancode);
};

}  // namespace sj
