#pragma once
// The platform input as game scripts read it. With no input service running every query
// reads as nothing pressed.
#include <string_view>

#include "platform/core/Vector3.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace sj {

struct Input {
    // Named virtual axes (-1..1) and buttons: "Horizontal", "Vertical", "run", "Fire1".
    // GetAxis follows the keyboard smoothly; GetAxisRaw jumps (-1, 0 or 1 for keys).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Held, and went down / went up in this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Screen pixels, origin bottom-left; z is 0.
    static Vector3 mousePosition();
    static int touchCount();
    // A touch by index 0..touchCount()-1; an index out of range gives a touch with
    // finger id -1 instead of failing.
    static Touch GetTouch(int index);
};

}  // namespace sj
