#pragma once
// The playtest bot: looks at the level as a player would and works the controls a player
// has. Each frame it presses the panel buttons that hold up play, picks the nearest
// target of the current objective, follows the navigation mesh's way there with the
// stick (ray casts ahead keep it off what the mesh does not know), bites and fires power-ups
// at animals that fight back, and takes the speed boost for long chases when no fighter
// is about. It never calls the game or moves anything itself.
#include "playtest/PathFollower.h"
#include "playtest/Steering.h"

namespace sj {

class LevelView;
class PlayerControls;
class SceneEyes;

class PlaytestBot {
public:
    PlaytestBot(const SceneEyes& eyes, const LevelView& level, PlayerControls& controls)
        : eyes_(eyes), level_(level), controls_(controls) {}

    // Looks and acts before the next frame; `now` is scaled game time, `frame` counts
    // the frames of the level.
    void act(double now, long long frame);

private:
    bool pressPanelButtons(long long frame);
    void fight(GameObject& player, long long frame, bool chasing, float targetDistance);
    bool tap(GameObject& button, long long frame);
    void hold(Stick s);

    const SceneEyes& eyes_;
    const LevelView& level_;
    PlayerControls& controls_;
    PathFollower path_;
    Steering steering_;
    Stick held_{};
    bool holding_ = false;
    long long nextTapFrame_ = 0;
};

}  // namespace sj
