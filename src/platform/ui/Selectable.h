#pragma once
// Base of the UI controls that take a whole press (buttons, sliders, on-screen sticks).
// The event system hands a press to the nearest enabled control at or above the element
// that was hit, so a label or knob inside a control does not swallow the press. A control
// that is not interactable takes no press at all.
#include "platform/core/ClassRegistry.h"
#include "platform/ui/PointerEventData.h"

namespace sj {

class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // Called by the event system, in this order for one press: started, any number of
    // drags, ended; then clicked when the release lands on the same control and it is
    // still interactable.
    virtual void pressStarted(PointerEventData&) {}
    virtual void pressDragged(PointerEventData&) {}
    virtual void pressEnded(PointerEventData&) {}
    virtual void clicked(PointerEventData&) {}

    template <class T>
    static void describeSelectable(ClassBuilder<T>& c) {
        c.field("interactable", &Selectable::interactable);
    }
};

}  // namespace sj
