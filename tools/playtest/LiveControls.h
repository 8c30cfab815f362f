#pragma once
// Player controls fed into the running game's input: axes through the same overrides as
// the script's `axis` step, keys as presses, taps through the UI's hit test.
#include "playtest/PlayerControls.h"

namespace sj {

class InputState;
class UiEventSystem;

class LiveControls : public PlayerControls {
public:
    LiveControls(InputState& input, UiEventSystem& ui) : input_(input), ui_(ui) {}
    void setAxis(const std::string& name, float value) override;
    void pressKey(const std::string& name) override;
    void tapAt(const Vector2& point) override;

private:
    InputState& input_;
    UiEventSystem& ui_;
};

}  // namespace sj
