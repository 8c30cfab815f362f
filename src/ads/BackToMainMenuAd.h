#pragma once
// On the main menu: every return after the first one of the program run shows an
// interstitial while the facade's show_MainMenu_Ad is set (which the showing clears);
// every showing asks for the menu's banner.
#include "platform/core/ClassRegistry.h"

namespace sj {

class BackToMainMenuAd : public Component {
public:
    static void Describe(ClassBuilder<BackToMainMenuAd>& c);

    int sceneIndex = 0;
    // A main menu was shown before in this program run.
    static inline bool isBack = false;
    void OnEnable() override;
};

}  // namespace sj
