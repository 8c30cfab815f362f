#pragma once
// A UI picture: colour, enabled flag, and a fill amount (0..1) that progress bars and
// cooldown rings use.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"

namespace sj {

class Image : public Component {
public:
    static void Describe(ClassBuilder<Image>& c);

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1 whatever the caller passes.
    void setFillAmount(float amount);

    Color color = Color::white();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace sj
