#pragma once
// Passes every player input on to the game and writes it into the frame being recorded.
#include "playtest/InputTape.h"
#include "playtest/PlayerControls.h"

namespace sj {

class RecordingControls : public PlayerControls {
public:
    explicit RecordingControls(PlayerControls& inner) : inner_(inner) {}
    // Where the following input goes (the frame about to run); null records nothing.
    void recordInto(TapeFrame* frame) { frame_ = frame; }

    void setAxis(const std::string& name, float value) override;
    void pressKey(const std::string& name) override;
    void tapAt(const Vector2& point) override;

private:
    PlayerControls& inner_;
    TapeFrame* frame_ = nullptr;
};

}  // namespace sj
