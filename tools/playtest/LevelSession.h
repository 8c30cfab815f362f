#pragma once
// One level played frame by frame, by whoever runs the frames (a loop of its own, or a
// window): the saved keys a player's menus would have written go into a new store held
// while the level runs (the player's own saves are never touched), the random numbers
// are seeded, the scene is loaded; `next` gives each frame's input and length, until an
// end panel shows, the input runs out or the time allowed is over; `finish` says how
// the level went.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/store/SavedKeys.h"
#include "playtest/GameplayScenes.h"
#include "playtest/LevelResult.h"
#include "playtest/PlaytestWorld.h"

namespace sj {

class LevelView;
class SceneEyes;

class LevelSession {
public:
    // Gives the input of frame `frame` (counted from 0) and may change its length;
    // false ends the level before that frame.
    using BeforeFrame = std::function<bool(long long frame, const LevelView& view, double& seconds)>;

    // `stopAtEnd`: the level ends when an end panel shows or `cap` seconds (real frame
    // time) have passed - by default the limit and 40 seconds more, or ten minutes.
    LevelSession(PlaytestWorld world, std::uint32_t seed, const GameplayScene& scene, int level,
                 const SavedKeyMap& keys, bool stopAtEnd, std::optional<double> cap, BeforeFrame beforeFrame);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Takes stock of the frame that ran, then prepares the next one: false when the level
    // is over.
    bool next(double& seconds);
    // How it went, with the hash of the state it ended in. Gives the store back; the
    // scene stays on show until the session goes.
    LevelResult finish();

private:
    void afterFrame();

    PlaytestWorld world_;
    const GameplayScene& scene_;
    bool stopAtEnd_;
    std::optional<double> cap_;
    BeforeFrame beforeFrame_;
    SavedKeys store_;
    SavedKeys* previousStore_;
    std::unique_ptr<SceneEyes> eyes_;
    std::unique_ptr<LevelView> view_;
    LevelResult result_;
    long long frame_ = 0;
    bool over_ = false;
    bool finished_ = false;
    int coinsBefore_ = 0;
    double start_ = 0, realStart_ = 0;
    std::optional<double> goalAt_;
    std::optional<float> limit_;
};

}  // namespace sj
