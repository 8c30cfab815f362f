#pragma once
// One finger on the screen as scripts read it through Input::GetTouch.
#include "platform/core/Vector2.h"

namespace sj {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace sj
