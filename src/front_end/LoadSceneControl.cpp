#include "front_end/LoadSceneControl.h"

#include "front_end/Async_Loading.h"
#include "platform/core/TimeState.h"

namespace sj {

void LoadSceneControl::Describe(ClassBuilder<LoadSceneControl>& c) {
    c.field("sceneName", &LoadSceneControl::sceneName)
        .field("loadingPanel", &LoadSceneControl::loadingPanel)
        .op("Load", &LoadSceneControl::Load);
}

void LoadSceneControl::Load() {
    Time::setTimeScale(1);
    Async_Loading::scenename = sceneName;
    if (loadingPanel) loadingPanel->SetActive(true);
}

}  // namespace sj
