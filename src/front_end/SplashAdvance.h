#pragma once
// Moves on from the splash screen: after `delay` seconds it names the next scene for the
// progress-bar loader and shows the loading panel that carries it.
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class SplashAdvance : public Component {
public:
    static void Describe(ClassBuilder<SplashAdvance>& c);

    float delay = 1.0f;
    std::string nextScene;
    Ref<GameObject> loadingPanel;

    void Start() override;
    void ShowLoading();
};

}  // namespace sj
