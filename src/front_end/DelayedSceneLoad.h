#pragma once
// The main menu's delayed load: one second of scaled time, then the scene loads in the
// background with activation allowed and the game runs at normal speed again. The
// calling screen shows its loading picture before it starts this.
#include <string>

#include "platform/core/Routine.h"

namespace sj {

Routine DelayedSceneLoad(std::string sceneName);

}  // namespace sj
