#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Its value is always kept
// within that range (and whole when `wholeNumbers`); every change runs onValueChanged.
// Pressing or dragging on it, while interactable, moves the value to the pointer. The
// optional fill and handle elements are re-anchored to show the value: the fill spans
// from the left edge to the value, the handle sits at the value.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sj {

class Slider : public Selectable {
public:
    static void Describe(ClassBuilder<Slider>& c);

    float value() const;
    void setValue(float v);                // notifies when the value changes
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ValueChangedEvent onValueChanged;

    void Awake() override;
    void pressStarted(PointerEventData& e) override { follow(e); }
    void pressDragged(PointerEventData& e) override { follow(e); }

private:
    float constrain(float v) const;
    void set(float v, bool notify);
    void showValue();
    void follow(const PointerEventData& e);

    float min_ = 0, max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace sj
