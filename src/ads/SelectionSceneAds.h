#pragma once
// On a selection screen: an interstitial when the facade asks for one on the next
// selection screen (once), then the screen's banner.
#include "platform/core/ClassRegistry.h"

namespace sj {

class SelectionSceneAds : public Component {
public:
    static void Describe(ClassBuilder<SelectionSceneAds>& c);

    int sceneIndex = 0;
    void OnEnable() override;
};

}  // namespace sj
