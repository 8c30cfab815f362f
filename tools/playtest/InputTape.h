#pragma once
// A recorded run: the random seed, and for every level played, in order, the saved keys
// it started from and every frame's length and player input. Played back frame by frame
// it reproduces the run exactly; the hash of the state the run ended in travels with it
// so a replay can tell whether it arrived at the same place.
//
// The file is JSON:
//   {"tape": 1, "seed": 7, "endHash": "9f3c...",
//    "levels": [{"scene": "Mode0Gameplay", "level": 2,
//                "keys": [["Level", "int", 2], ["Mode", "int", 0]],
//                "frames": [[0.0333, []], [0.0333, [["axis", "Vertical", 1], ["tap", 640, 360]]]]}]}
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/store/SavedValue.h"

namespace sj {

struct TapeEvent {
    enum class Kind { Axis, Key, Tap };
    Kind kind = Kind::Axis;
    std::string name;  // the axis or the key
    float value = 0;   // the axis value
    Vector2 point;     // where a tap landed
};

struct TapeFrame {
    double seconds = 0;             // the frame's length
    std::vector<TapeEvent> events;  // input given before the frame, in order
};

struct TapeLevel {
    std::string scene;
    int level = 0;
    SavedKeyMap keys;  // the saved keys the level started from
    std::vector<TapeFrame> frames;
};

struct InputTape {
    std::uint32_t seed = 0;
    std::string endHash;
    std::vector<TapeLevel> levels;

    // Returns an error text, empty on success.
    std::string write(const std::filesystem::path& file) const;
    // Reads a tape; an error names the file and what is wrong with it.
    static InputTape read(const std::filesystem::path& file, std::string& error);
};

}  // namespace sj
