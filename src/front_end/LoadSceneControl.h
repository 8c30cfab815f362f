#pragma once
// A menu control that goes on to another scene behind the progress-bar loader: it names
// the scene for the loader and shows the loading panel that carries it. Stands in for the
// menus' own controls until those screens exist.
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class LoadSceneControl : public Component {
public:
    static void Describe(ClassBuilder<LoadSceneControl>& c);

    std::string sceneName;
    Ref<GameObject> loadingPanel;

    void Load();
};

}  // namespace sj
