#pragma once
// Asks for the banner of its scene index whenever its object is shown.
#include "platform/core/ClassRegistry.h"

namespace sj {

class ShowSmartBanner : public Component {
public:
    static void Describe(ClassBuilder<ShowSmartBanner>& c);

    int sceneIndex = 0;
    void OnEnable() override;
};

}  // namespace sj
