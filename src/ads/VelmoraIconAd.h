#pragma once
// An icon ad on its own object, refreshed every 8.5 seconds while the object is shown.
#include "platform/core/ClassRegistry.h"

namespace sj {

class VelmoraIconAd : public Component {
public:
    static void Describe(ClassBuilder<VelmoraIconAd>& c);

    int sceneIndex = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine iconCycle();
};

}  // namespace sj
