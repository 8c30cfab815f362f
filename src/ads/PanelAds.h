#pragma once
// On a panel: its own banner while shown, the screen's banner again once it closes.
#include "platform/core/ClassRegistry.h"

namespace sj {

class PanelAds : public Component {
public:
    static void Describe(ClassBuilder<PanelAds>& c);

    int PanelAdsIndex = 0;
    int SmartBannerIndex = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sj
