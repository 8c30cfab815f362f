#pragma once
// A press, drag or release of one pointer (the mouse, one finger, or a scripted tap) as
// UI components receive it. The object pointers are valid for the call only.
#include "platform/core/Vector2.h"

namespace sj {

class GameObject;

struct PointerEventData {
    // The mouse is -1, fingers their finger id (0 and up), scripted taps kScriptedTap.
    static constexpr int kMouse = -1;
    static constexpr int kScriptedTap = -100;

    int pointerId = kMouse;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 pressPosition;  // where this press began
    Vector2 delta;          // movement since the previous event of this press
    GameObject* pointerPress = nullptr;  // the object the press went down on
    GameObject* hitObject = nullptr;     // the element under the pointer now (may be none)
};

}  // namespace sj
