#pragma once
// On a loading panel: a banner while the panel is shown, none once it goes away.
#include "platform/core/ClassRegistry.h"

namespace sj {

class LoadingAd : public Component {
public:
    static void Describe(ClassBuilder<LoadingAd>& c);

    int sceneIndex = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace sj
