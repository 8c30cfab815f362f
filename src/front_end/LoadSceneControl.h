#pragma once
// A menu control that goes on to another scene behind the progress-bar loader: it names
// the scene for the loader and shows the loading panel that carries it; a level button also
// saves the level chosen. Serves the screens that have no controller of their own for it:
// the hub's two flows, the main menu's showroom and the mode selection's back control.
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class LoadSceneControl : public Component {
public:
    static void Describe(ClassBuilder<LoadSceneControl>& c);

    std::string sceneName;
    Ref<GameObject> loadingPanel;
    // When 0 or more: the level of the current mode to play, saved as "Level" first. A level
    // above the highest open one ("UnlockedLevel" + mode) is refused.
    int level = -1;
    void Load();
};

}  // namespace sj
