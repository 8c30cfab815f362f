#pragma once
// A touch button that remembers when it was pressed and released: held between the press
// and the release; "pressed" and "released" are true during exactly one frame, the frame
// after the event. Scene controls may read it; the game's own scripts do not.
#include "platform/core/ClassRegistry.h"
#include "platform/ui/PointerEventData.h"

namespace sj {

class MyButton : public Component {
public:
    static void Describe(ClassBuilder<MyButton>& c);

    bool state = false;
    int lastPressed = -1;   // frame of the last press, -1 before the first
    int LastReleased = -1;  // frame of the last release, -1 before the first

    bool GetButton_() const { return GetButton(); }
    bool GetButtonDown_() const { return GetButtonDown(); }
    bool GetButtonUp_() const { return GetButtonUp(); }
    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

}  // namespace sj
