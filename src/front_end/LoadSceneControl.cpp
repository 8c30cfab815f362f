/*
 * Load checks and saves the level, resets the time scale, names the scene for Async_Loading and
 * shows the panel, in that order, since the loader needs the name when it starts.
 */
#include "front_end/LoadSceneControl.h"

#include "front_end/Async_Loading.h"
#include "platform/core/Log.h"
#include "platform/core/TimeState.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {

void LoadSceneControl::Describe(ClassBuilder<LoadSceneControl>& c) {
    c.field("sceneName", &LoadSceneControl::sceneName)
        .field("loadingPanel", &LoadSceneControl::loadingPanel)
        .field("level", &LoadSceneControl::level)
        .op("Load", &LoadSceneControl::Load);
}

void LoadSceneControl::Load() {
    if (level >= 0) {
        int mode = Prefs::GetInt(keys::Mode);
        // If the highest open level is 3, level 4 returns here with nothing saved and no panel
        // shown.
        if (level > Prefs::GetInt(keys::unlockedLevelKey(mode))) {
            Log::Info("level " + std::to_string(level) + " is not open yet");
            return;
        }
        Prefs::SetInt(keys::Level, level);
    }
    Time::setTimeScale(1);
    Async_Loading::scenename = sceneName;
    if (loadingPanel) loadingPanel->SetActive(true);
}

}  // namespace sj
