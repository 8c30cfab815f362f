#include "platform/ui/Image.h"

#include "platform/core/Mathf.h"

namespace sj {

void Image::Describe(ClassBuilder<Image>& c) {
    c.field("fillAmount", &Image::fillAmount_).field("color", &Image::color);
}

void Image::setFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace sj
