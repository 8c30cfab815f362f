#pragma once
// A level of the kill-target flow's gameplay scene, read through its level controller:
// play runs once the briefing panel is closed; the targets are the people of that flow
// still in the scene; the level ends, always won, with the success panel. There is no
// timer and nothing to lose.
//
// The controller's class joins the build with the people of that flow; until then no
// scene can carry it and `available()` says so.
#include <memory>

#include "playtest/LevelView.h"

namespace sj {

class Engine;
struct ObjectTree;

class KillTargetLevelView : public LevelView {
public:
    explicit KillTargetLevelView(const SceneEyes& eyes) : eyes_(eyes) {}

    static bool available();
    // The number of levels of a built scene that carries the controller; 0 when none.
    static int levelCount(const ObjectTree& scene);

    bool playing() const override;
    bool goalReached() const override;
    bool finished() const override;
    bool lost() const override { return false; }
    std::string lossReason() const override { return {}; }
    std::vector<LevelTarget> targets() const override;
    GameObject* player() const override;
    std::vector<ButtonWish> buttonsToPress() const override;
    std::optional<float> limit() const override { return std::nullopt; }
    int kills() const override;
    std::string coinKey() const override { return "Coins"; }

private:
    const SceneEyes& eyes_;
};

}  // namespace sj
