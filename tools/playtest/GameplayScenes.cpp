/*
 * Walks the build list and has each scene validated with a callback that looks through its object
 * tree. The first ObjectiveHandler settles the scene as objective flow; only without one is it
 * tested for kill-target levels. Scenes with neither are dropped.
 */
#include "playtest/GameplayScenes.h"

#include "level_play/ObjectiveHandler.h"
#include "platform/core/Engine.h"
#include "playtest/KillTargetLevelView.h"

namespace sj {

std::vector<GameplayScene> findGameplayScenes(Engine& engine) {
    std::vector<GameplayScene> found;
    int modes = 0;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i) {
        GameplayScene scene;
        scene.name = engine.scenes().nameAt(i);
        scene.buildIndex = i;
        bool gameplay = false;
        engine.scenes().validate(i, [&](const ObjectTree& tree) {
            for (const auto& o : tree.objects)
                if (auto* h = o->GetComponent<ObjectiveHandler>()) {
                    scene.levelCount = static_cast<int>(h->AllObjectives.size());
                    gameplay = true;
                    return;
                }
            if (int n = KillTargetLevelView::levelCount(tree); n > 0) {
                scene.flow = GameplayScene::Flow::KillTarget;
                scene.firstLevel = 1;
                scene.levelCount = n;
                gameplay = true;
            }
        });
        if (!gameplay) continue;
        // Only objective scenes use up a mode: with a kill-target scene between two of them, they
        // get 0 and 1.
        if (scene.flow == GameplayScene::Flow::Objectives) scene.mode = modes++;
        found.push_back(std::move(scene));
    }
    return found;
}

}  // namespace sj
