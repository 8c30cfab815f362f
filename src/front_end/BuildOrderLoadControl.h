#pragma once
// A menu control that goes on to a scene by its place in the build order rather than by
// name: the kill-target main menu reaches animal selection as the scene right after it,
// and the first menu of the game as build index 1. It shows its loading panel, then
// loads directly.
#include "platform/core/ClassRegistry.h"

namespace sj {

class BuildOrderLoadControl : public Component {
public:
    static void Describe(ClassBuilder<BuildOrderLoadControl>& c);

    // Build index to load; below 0, the current scene's index plus `offset`.
    int buildIndex = -1;
    int offset = 1;
    Ref<GameObject> loadingPanel;

    void Load();
    // The build index Load goes to from the active scene.
    int target() const;
};

}  // namespace sj
