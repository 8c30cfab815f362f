#pragma once
// The bot as the program runs it: `--playtest` plays every level of every gameplay scene
// of the build (or one scene, or one level), `--record` keeps the input of the run, and
// `--replay` plays a recorded run back and checks that it ends where the recording did.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "playtest/PlaytestWorld.h"

namespace sj {

struct PlaytestOptions {
    std::string scene;         // empty: every gameplay scene
    std::optional<int> level;  // none: every level
    std::string report;        // JSON report file
    std::string record;        // tape to write
    std::uint32_t seed = 1;
    std::optional<double> seconds;  // at most this long per level
};

// Exit status: 0 every level won, 1 a level not won, 2 bad arguments or files.
int runPlaytest(PlaytestWorld world, const PlaytestOptions& options, std::ostream& out, std::ostream& err);
// Runs the frames of a replay somewhere else than in a loop of its own (a window that
// draws them): `prepare` gives each frame's length, false once the replay is over.
// Returns 0, or the window's own failure status.
class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    virtual int run(const std::function<bool(double& seconds)>& prepare) = 0;
};

// Exit status: 0 the replay ended in the recorded state, 1 it did not (or was stopped
// before its end), 2 a bad tape. Without `window` the frames run headless.
int runReplay(PlaytestWorld world, const std::string& tapeFile, const std::string& report, std::ostream& out,
              std::ostream& err, FrameLoop* window = nullptr);

}  // namespace sj
