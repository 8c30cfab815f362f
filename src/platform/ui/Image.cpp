/*
 * Describes an image's fields to scene files, keeps its fill amount within bounds and supplies the
 * text names of its two enums. The fill amount is clamped both when set and when read, because the
 * field binding reaches the private member without passing through the setter.
 */
#include "platform/ui/Image.h"

#include "platform/core/Mathf.h"

namespace sj {

void Image::Describe(ClassBuilder<Image>& c) {
    describeGraphic(c);
    c.field("fillAmount", &Image::fillAmount_)
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
}

// The scene file writes the stored value directly, so the bound is applied on reading too.
float Image::fillAmount() const { return Mathf::Clamp01(fillAmount_); }

// An amount of 1.5 is stored as 1, and -0.2 as 0.
void Image::setFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

// The unnamed parameter only selects the overload by its enum type; its value is not used.
std::span<const EnumName<Image::Type>> enumNames(Image::Type) {
    // The returned span points into this table, so it must be static to outlive the call.
    static constexpr EnumName<Image::Type> names[] = {{Image::Type::Simple, "Simple"},
                                                      {Image::Type::Filled, "Filled"}};
    return names;
}

std::span<const EnumName<Image::FillMethod>> enumNames(Image::FillMethod) {
    static constexpr EnumName<Image::FillMethod> names[] = {
        {Image::FillMethod::Horizontal, "Horizontal"},
        {Image::FillMethod::Vertical, "Vertical"},
        {Image::FillMethod::Radial360, "Radial360"}};
    return names;
}

}  // namespace sj
