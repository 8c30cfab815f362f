#pragma once
// Blinks its first child every 6.5 seconds while shown, so the eye goes to it.
#include "platform/core/ClassRegistry.h"

namespace sj {

class SwapIcon : public Component {
public:
    static void Describe(ClassBuilder<SwapIcon>& c);

    int sceneIndex = 0;
    void OnEnable() override;
    void OnDestroy() override;

private:
    GameObject* firstChild() const;
    Routine swapCycle();
};

}  // namespace sj
