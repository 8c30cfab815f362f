#pragma once
// On the privacy-policy panel: no banner over the text while it is read; the screen's
// banner when it closes.
#include "platform/core/ClassRegistry.h"

namespace sj {

class PrivacyPolicyAd : public Component {
public:
    static void Describe(ClassBuilder<PrivacyPolicyAd>& c);

    int sceneIndex = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sj
