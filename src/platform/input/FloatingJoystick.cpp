/*
 * Converts a finger's offset from its press point into two axis values, and moves the knob to
 * match. A press fixes the centre and brings up the background, drags recompute the value from
 * that same centre, and the end of the press or disabling the component clears everything. Screen
 * offsets are divided by the element's scale, so the range means the same at different canvas
 * scales.
 */
#include "platform/input/FloatingJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {

void FloatingJoystick::Describe(ClassBuilder<FloatingJoystick>& c) {
    describeSelectable(c);
    c.field("handleRange", &FloatingJoystick::handleRange)
        .field("deadZone", &FloatingJoystick::deadZone)
        .field("horizontalAxisName", &FloatingJoystick::horizontalAxisName)
        .field("verticalAxisName", &FloatingJoystick::verticalAxisName)
        .field("background", &FloatingJoystick::background)
        .field("handle", &FloatingJoystick::handle);
}

void FloatingJoystick::OnEnable() {
    // At rest the stick is not shown; it appears under the finger.
    if (RectTransform* bg = background.get()) bg->gameObject().SetActive(false);
}

void FloatingJoystick::pressStarted(PointerEventData& e) {
    // Stays fixed until the next press and must be set before follow, which measures from it; the
    // first reading is therefore zero.
    centre_ = e.position;
    UiEventSystem* ui = UiEventSystem::current();
    RectTransform* bg = background.get();
    if (ui && bg) {
        // Move the background so that its pivot lands on the press point.
        std::optional<UiElement> now = ui->place(bg->gameObject());
        Transform* parent = bg->transform().parent();
        std::optional<UiElement> space = parent ? ui->place(parent->gameObject()) : std::nullopt;
        if (now && space && space->scale.x != 0 && space->scale.y != 0) {
            Vector2 shift = e.position - now->pivot;
            // The shift is in screen units but the anchored position is in the parent's, hence the
            // division: 50 across at a parent scale of 2 moves the background by 25.
            bg->setAnchoredPosition(bg->anchoredPosition() + Vector2{shift.x / space->scale.x, shift.y / space->scale.y});
        }
        bg->gameObject().SetActive(true);
    }
    follow(e);
}

void FloatingJoystick::follow(const PointerEventData& e) {
    UiEventSystem* ui = UiEventSystem::current();
    // A range of zero or less would make the division below meaningless, so the stick then keeps
    // its last value.
    if (!ui || handleRange <= 0) return;
    // The knob's offsets are in the background's units (or the area's, without one).
    GameObject& space = background ? background->gameObject() : gameObject();
    std::optional<UiElement> at = ui->place(space);
    if (!at || at->scale.x == 0 || at->scale.y == 0) return;
    Vector2 offset = e.position - centre_;
    Vector2 units{offset.x / at->scale.x, offset.y / at->scale.y};
    Vector2 v = units / handleRange;
    // The length is taken before clamping. With a range of 100 and a scale of 2, a drag of 100 on
    // screen gives 0.5, and one of 300 gives 1.5, which is cut back to 1 in the same direction.
    float length = v.magnitude();
    if (length > 1) v = v / length;
    if (length < deadZone) v = {};
    value_ = v;
    if (RectTransform* h = handle.get()) h->setAnchoredPosition(v * handleRange);
    if (InputState* in = InputState::current()) {
        // The axes are fed under this object's address, the same key release passes to give them
        // up.
        in->feedJoystickAxis(JoystickChannel::Secondary, horizontalAxisName, this, value_.x);
        in->feedJoystickAxis(JoystickChannel::Secondary, verticalAxisName, this, value_.y);
    }
}

// Disabling passes false and so leaves the background's active state alone; the end of a press
// passes true and hides it.
void FloatingJoystick::release(bool hide) {
    value_ = {};
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({});
    if (hide)
        if (RectTransform* bg = background.get()) bg->gameObject().SetActive(false);
    if (InputState* in = InputState::current()) in->releaseJoystickAxes(this);
}

}  // namespace sj
