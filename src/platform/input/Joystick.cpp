/*
 * Turns a press on the stick's element into a knob position and two axis values. Presses and drags
 * lead to follow, which feeds the primary joystick channel with this object as the source; release
 * withdraws those feeds. Awake has to record the knob's rest position first, as both place the
 * knob relative to it.
 */
#include "platform/input/Joystick.h"

#include "platform/input/InputState.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {

void Joystick::Describe(ClassBuilder<Joystick>& c) {
    describeSelectable(c);
    c.field("movementRange", &Joystick::movementRange)
        .field("horizontalAxisName", &Joystick::horizontalAxisName)
        .field("verticalAxisName", &Joystick::verticalAxisName)
        .field("handle", &Joystick::handle);
}

void Joystick::Awake() {
    if (RectTransform* h = handle.get()) handleRest_ = h->anchoredPosition();
}

void Joystick::follow(const PointerEventData& e) {
    UiEventSystem* ui = UiEventSystem::current();
    std::optional<UiElement> at = ui ? ui->place(gameObject()) : std::nullopt;
    // Returning here leaves the last value in force, and the checks keep the divisions below from
    // dividing by zero.
    if (!at || at->scale.x == 0 || at->scale.y == 0 || movementRange <= 0) return;
    Vector2 offset = e.position - at->rect.center();
    Vector2 units{offset.x / at->scale.x, offset.y / at->scale.y};
    float length = units.magnitude();
    // Shortens the offset but keeps its direction. With range 100 and scale 2, a finger 300 pixels
    // to the right is 150 units, cut to 100, giving 1; 100 pixels gives 0.5.
    if (length > movementRange) units = units * (movementRange / length);
    value_ = units / movementRange;
    if (RectTransform* h = handle.get()) h->setAnchoredPosition(handleRest_ + units);
    if (InputState* in = InputState::current()) {
        in->feedJoystickAxis(JoystickChannel::Primary, horizontalAxisName, this, value_.x);
        in->feedJoystickAxis(JoystickChannel::Primary, verticalAxisName, this, value_.y);
    }
}

void Joystick::release() {
    value_ = {};
    if (RectTransform* h = handle.get()) h->setAnchoredPosition(handleRest_);
    if (InputState* in = InputState::current()) in->releaseJoystickAxes(this);
}

}  // namespace sj
