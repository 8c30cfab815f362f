#pragma once
// The floating on-screen stick: the secondary joystick input. Its element is a touch
// area; the stick appears where the finger lands (its background is moved there and
// shown) and reads the finger's offset from that point over `handleRange` units, within
// the unit circle; offsets shorter than `deadZone` (a fraction of the range) read 0.
// Letting go hides the background and puts the axes to 0.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sj {

class FloatingJoystick : public Selectable {
public:
    static void Describe(ClassBuilder<FloatingJoystick>& c);

    float handleRange = 100;  // canvas units
    float deadZone = 0;       // 0..1 of the range
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    Ref<RectTransform> background;  // shown at the press point while held, optional
    Ref<RectTransform> handle;      // the knob inside the background, optional

    Vector2 value() const { return value_; }

    void OnEnable() override;
    void OnDisable() override { release(false); }
    void pressStarted(PointerEventData& e) override;
    void pressDragged(PointerEventData& e) override { follow(e); }
    void pressEnded(PointerEventData&) override { release(true); }

private:
    void follow(const PointerEventData& e);
    void release(bool hide);

    Vector2 value_;
    Vector2 centre_;  // screen point where the stick appeared
};

}  // namespace sj
