/*
 * Keeps a slider's value in range and mirrors it in the anchors of the fill and handle. Pointer
 * events become a fraction of the slider's width, then a value, and end in `set`, as do the other
 * setters. `set` constrains the value, updates the visuals and then, if asked, runs the listeners.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {

void Slider::Describe(ClassBuilder<Slider>& c) {
    describeSelectable(c);
    c.field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("wholeNumbers", &Slider::whole_)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::constrain(float v) const {
    // The bounds may be given in reverse order, so they are sorted before clamping. Rounding comes
    // first so that the clamp has the last word.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (whole_) v = std::round(v);
    return Mathf::Clamp(v, lo, hi);
}

// The scene file writes the stored value directly, so the range is applied on reading too.
float Slider::value() const { return constrain(value_); }

void Slider::set(float v, bool notify) {
    float before = value();
    value_ = constrain(v);
    // The visuals are updated before the listeners run, so a listener finds the fill and handle
    // already in place.
    showValue();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero, so they count as 0. Reversed bounds work: from 10 to 0, a
    // value of 2.5 gives 0.75.
    return max_ == min_ ? 0.0f : Mathf::Clamp01((value() - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * Mathf::Clamp01(n)); }

// Brings the loaded value into range and places the fill and handle without running listeners.
void Slider::Awake() { set(value_, false); }

void Slider::showValue() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {n, 1};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {n, 0};
        handle->anchorMax = {n, 1};
    }
}

void Slider::follow(const PointerEventData& e) {
    UiEventSystem* ui = UiEventSystem::current();
    if (!ui) return;
    std::optional<UiElement> at = ui->place(gameObject());
    // With no placement or no width there is no fraction to compute, so the value stays as it is.
    if (!at || at->rect.width <= 0) return;
    // A pointer at x 250 on a slider starting at 200 and 100 wide gives 0.5; a drag past either
    // end is clamped to that end.
    setNormalizedValue((e.position.x - at->rect.x) / at->rect.width);
}

}  // namespace sj
