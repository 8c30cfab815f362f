#pragma once
// A level of an objective-flow gameplay scene, read through its level controller and HUD:
// play runs once the objectives have started; the targets are those of the current
// objective (the copies spawned for the first one, the objects it switches on, or a
// finish volume); the level ends with the success, failure or out-of-time panel.
#include "playtest/KillCounter.h"
#include "playtest/LevelView.h"

namespace sj {

class ObjectiveLevelView : public LevelView {
public:
    explicit ObjectiveLevelView(const SceneEyes& eyes) : eyes_(eyes) {}

    bool playing() const override;
    bool goalReached() const override;
    bool finished() const override;
    bool lost() const override;
    std::string lossReason() const override;
    std::vector<LevelTarget> targets() const override;
    GameObject* player() const override;
    std::vector<ButtonWish> buttonsToPress() const override;
    std::optional<float> limit() const override;
    int kills() const override { return counter_.kills(); }
    std::string coinKey() const override { return "TotalEarning"; }
    void observe(const SceneEyes& eyes) override { counter_.observe(eyes); }

private:
    const SceneEyes& eyes_;
    KillCounter counter_;
};

}  // namespace sj
