#pragma once
// A recorded run played back in a window, for watching: the scene and the HUD drawn and
// the sound played as in a game, every frame as long as it was recorded, and none of
// the player's devices listened to (the tape is the only input).
#include <iosfwd>

#include "app/CommandLine.h"
#include "playtest/PlaytestProgram.h"

namespace sj {

class Engine;

class ReplayWindow : public FrameLoop {
public:
    ReplayWindow(Engine& engine, const Options& options, std::ostream& out, std::ostream& err)
        : engine_(engine), options_(options), out_(out), err_(err) {}
    // 2 when no window can be opened.
    int run(const std::function<bool(double& seconds)>& prepare) override;

private:
    Engine& engine_;
    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace sj
