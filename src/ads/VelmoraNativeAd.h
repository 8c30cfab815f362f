#pragma once
// A native ad inside its own object while the object is shown.
#include "platform/core/ClassRegistry.h"

namespace sj {

class VelmoraNativeAd : public Component {
public:
    static void Describe(ClassBuilder<VelmoraNativeAd>& c);

    int sceneIndex = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sj
