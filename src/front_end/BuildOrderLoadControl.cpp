#include "front_end/BuildOrderLoadControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneFlow.h"

namespace sj {

void BuildOrderLoadControl::Describe(ClassBuilder<BuildOrderLoadControl>& c) {
    c.field("buildIndex", &BuildOrderLoadControl::buildIndex)
        .field("offset", &BuildOrderLoadControl::offset)
        .field("loadingPanel", &BuildOrderLoadControl::loadingPanel)
        .op("Load", &BuildOrderLoadControl::Load);
}

int BuildOrderLoadControl::target() const {
    return buildIndex >= 0 ? buildIndex : SceneManager::GetActiveScene().buildIndex + offset;
}

void BuildOrderLoadControl::Load() {
    // The panel goes up only for a load that is on its way (the scene flow logs one that
    // is not in the build), so a bad index never leaves the menu covered.
    if (SceneManager::LoadScene(target()) && loadingPanel) loadingPanel->SetActive(true);
}

}  // namespace sj
