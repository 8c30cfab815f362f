#pragma once
// The fixed on-screen stick: the primary joystick input. A press anywhere on its element
// (its base image, or the knob inside) grabs the stick; the knob follows the finger up to
// `movementRange` units from the centre of the element, and the axes read the knob's
// offset over that range (-1..1 on each axis, within the unit circle). Letting go puts
// the knob back and the axes to 0.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sj {

class Joystick : public Selectable {
public:
    static void Describe(ClassBuilder<Joystick>& c);

    float movementRange = 100;  // canvas units
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    Ref<RectTransform> handle;  // the knob, optional

    // The stick's current value (0, 0 at rest).
    Vector2 value() const { return value_; }

    void Awake() override;
    void OnDisable() override { release(); }
    void pressStarted(PointerEventData& e) override { follow(e); }
    void pressDragged(PointerEventData& e) override { follow(e); }
    void pressEnded(PointerEventData&) override { release(); }

private:
    void follow(const PointerEventData& e);
    void release();

    Vector2 value_;
    Vector2 handleRest_;
};

}  // namespace sj
