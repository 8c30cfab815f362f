/*
 * Pointer events set a held flag and stamp the frame number, and the queries compare those stamps
 * with the current frame.
 */
#include "creature/MyButton.h"

#include "platform/core/TimeState.h"

namespace sj {

void MyButton::Describe(ClassBuilder<MyButton>& c) {
    c.field("state", &MyButton::state)
        .field("lastPressed", &MyButton::lastPressed)
        .field("LastReleased", &MyButton::LastReleased);
}

bool MyButton::GetButton() const { return state; }

bool MyButton::GetButtonDown() const {
    // A press stamped in frame 41 reads true in frame 42 only; the -1 test keeps frame 0 from
    // matching an unset stamp.
    return lastPressed != -1 && Time::frameCount() == static_cast<long long>(lastPressed) + 1;
}

bool MyButton::GetButtonUp() const {
    return LastReleased != -1 && Time::frameCount() == static_cast<long long>(LastReleased) + 1;
}

void MyButton::OnPointerDown(PointerEventData&) {
    state = true;
    lastPressed = static_cast<int>(Time::frameCount());
}

void MyButton::OnPointerUp(PointerEventData&) {
    state = false;
    LastReleased = static_cast<int>(Time::frameCount());
}

}  // namespace sj
