#pragma once
// Levels played by the bot, or played back from a tape, from a fresh start each (see
// LevelSession). The bot's levels run in a loop of their own; a tape's levels can also be
// stepped frame by frame by a window that draws them.
#include <cstdint>
#include <memory>
#include <optional>

#include "playtest/GameplayScenes.h"
#include "playtest/InputTape.h"
#include "playtest/LevelResult.h"
#include "playtest/LevelSession.h"
#include "playtest/PlaytestWorld.h"

namespace sj {

class LevelRunner {
public:
    LevelRunner(PlaytestWorld world, std::uint32_t seed) : world_(world), seed_(seed) {}

    // The saved keys the menus write before this level starts.
    static SavedKeyMap startingKeys(const GameplayScene& scene, int level);

    // The bot plays. `capSeconds`: see LevelSession. With `record` every frame's input
    // goes there.
    LevelResult play(const GameplayScene& scene, int level, std::optional<double> capSeconds, TapeLevel* record);
    // The recorded input, frame by frame, and nothing else: started here, stepped by the
    // caller. `tape` must outlive the session.
    std::unique_ptr<LevelSession> startReplay(const GameplayScene& scene, const TapeLevel& tape);
    LevelResult replay(const GameplayScene& scene, const TapeLevel& tape);

private:
    PlaytestWorld world_;
    std::uint32_t seed_;
};

}  // namespace sj
