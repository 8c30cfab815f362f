#pragma once
// Plays one level from a fresh start: the saved keys a player's menus would have written
// go into a new store (nothing of the player's own saves is touched), the random numbers
// are seeded, the scene is loaded, and frames run until an end panel shows, the tape runs
// out or the time allowed is over.
#include <cstdint>
#include <optional>

#include "playtest/GameplayScenes.h"
#include "playtest/InputTape.h"
#include "playtest/LevelResult.h"
#include "playtest/PlaytestWorld.h"

namespace sj {

class LevelRunner {
public:
    LevelRunner(PlaytestWorld world, std::uint32_t seed) : world_(world), seed_(seed) {}

    // The saved keys the menus write before this level starts.
    static SavedKeyMap startingKeys(const GameplayScene& scene, int level);

    // The bot plays. `capSeconds` (real frame time) ends a level that drags on; by
    // default the limit and some more, or ten minutes without a limit. With `record`
    // every frame's input goes there.
    LevelResult play(const GameplayScene& scene, int level, std::optional<double> capSeconds, TapeLevel* record);
    // The recorded input, frame by frame, and nothing else.
    LevelResult replay(const GameplayScene& scene, const TapeLevel& tape);

private:
    PlaytestWorld world_;
    std::uint32_t seed_;
};

}  // namespace sj
