/*
 * Waits through a named Invoke, then prepares the scene loader and reveals its panel.
 */
#include "front_end/SplashAdvance.h"

#include "front_end/Async_Loading.h"

namespace sj {

void SplashAdvance::Describe(ClassBuilder<SplashAdvance>& c) {
    c.field("delay", &SplashAdvance::delay)
        .field("nextScene", &SplashAdvance::nextScene)
        .field("loadingPanel", &SplashAdvance::loadingPanel)
        .op("ShowLoading", &SplashAdvance::ShowLoading);
}

void SplashAdvance::Start() { Invoke("ShowLoading", delay); }

void SplashAdvance::ShowLoading() {
    // The scene name is set before the panel is activated, so it is in place when the panel's
    // loader starts.
    Async_Loading::scenename = nextScene;
    if (loadingPanel) loadingPanel->SetActive(true);
}

}  // namespace sj
