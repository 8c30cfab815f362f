#pragma once
// The gameplay scenes of the build list, found by the level controller they carry, so a
// new gameplay scene is played without being named here. Objective-flow scenes take the
// game modes in build order (the first is mode 0); their levels count from 0. The
// kill-target scene's levels count from 1, as its level selection numbers them.
#include <string>
#include <vector>

namespace sj {

class Engine;

struct GameplayScene {
    enum class Flow { Objectives, KillTarget };
    std::string name;
    int buildIndex = -1;
    Flow flow = Flow::Objectives;
    int mode = 0;        // objective flow: the game mode the scene serves
    int firstLevel = 0;  // the number of the first level
    int levelCount = 0;
};

// Builds every scene of the build list without showing it. Scenes that fail to build are
// left out (the program reports them at start).
std::vector<GameplayScene> findGameplayScenes(Engine& engine);

}  // namespace sj
