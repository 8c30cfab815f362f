#pragma once
// On the rate-us button: a tap opens the game's store page through the facade.
#include "platform/core/ClassRegistry.h"
#include "platform/ui/Button.h"

namespace sj {

class RateUS : public Component {
public:
    static void Describe(ClassBuilder<RateUS>& c);

    Ref<Button> RateUSButton;

    void Start() override;
};

}  // namespace sj
