#pragma once
// The countdown text of a running power-up. Shown by the power-up when it starts, it
// counts down from that power-up's duration.
#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"

namespace sj {

class TimerCount : public Component {
public:
    static void Describe(ClassBuilder<TimerCount>& c);

    Ref<sj::Text> timer;
    float currenttime = 0;

    void OnEnable() override;
    void Update() override;
};

}  // namespace sj
