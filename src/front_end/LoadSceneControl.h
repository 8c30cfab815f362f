#pragma once
// A menu control that goes on to another scene behind the progress-bar loader: it names
// the scene for the loader and shows the loading panel that carries it; a level button also
// saves the level chosen. With `loadAfter` set it goes on by itself after that many seconds
// (the splash screen). Serves the screens that have no controller of their own for it:
// the splash, the hub's two flows and the mode selection's back control.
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
    // Seconds after the scene starts to load by itself; below 0, only when called.
    float loadAfter = -1;

    void Start() override;
    void Load();
};

}  // namespace sj
