#pragma once
// A panel around a native ad: its close control appears 5 seconds after the panel.
#include "platform/core/ClassRegistry.h"

namespace sj {

class NativePanel : public Component {
public:
    static void Describe(ClassBuilder<NativePanel>& c);

    Ref<GameObject> Cross;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine showCross();
};

}  // namespace sj
