#pragma once
// The keys of menu navigation, read at the start of every frame after the input has taken
// that frame's events: pushing "Horizontal" or "Vertical" (the arrows, W/A/S/D, a
// gamepad's d-pad or left stick) past half way moves the UI focus once per push, Enter and
// Space (a gamepad's A) press the focused button, Escape and Backspace (a gamepad's B)
// press the screen's back control (UiFocus). Scripts press the same keys, so every way of
// playing goes through this one path. Nothing happens on a screen that is being played
// with an on-screen stick.
#include "platform/core/EngineSystem.h"

namespace sj {

class Engine;
class InputState;
class UiFocus;

class UiFocusKeys : public EngineSystem {
public:
    UiFocusKeys(Engine& engine, InputState& input, UiFocus& focus);
    ~UiFocusKeys() override;
    UiFocusKeys(const UiFocusKeys&) = delete;
    UiFocusKeys& operator=(const UiFocusKeys&) = delete;

    void beginFrame() override;
    void engineDestroyed() override { engine_ = nullptr; }

private:
    Engine* engine_;
    InputState* input_;
    UiFocus* focus_;
    float lastHorizontal_ = 0, lastVertical_ = 0;
};

}  // namespace sj
