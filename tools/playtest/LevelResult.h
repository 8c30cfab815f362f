#pragma once
// How one level went.
#include <optional>
#include <string>

namespace sj {

struct LevelResult {
    std::string scene;
    int level = 0;
    bool won = false;
    double time = 0;                // game seconds from the start to the goal (or to the end)
    std::optional<double> limit;    // the level's time limit, when it has one
    int kills = 0;
    std::optional<double> health;   // the crocodile's health at the end
    int coins = 0;                  // coins earned in the level
    std::string note;               // why it was not won
    std::string endHash;            // the state the level ended in
};

}  // namespace sj
