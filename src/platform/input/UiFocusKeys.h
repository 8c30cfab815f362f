#pragma once
// The keys of menu navigation, read at the start of every frame after the input has taken
// that frame's events: the arrows move the UI focus, Enter and Space press the focused
// button, Escape and Backspace press the screen's back control (UiFocus). The window
// layer maps a gamepad's d-pad to the arrows, A to Space and B to Backspace, and scripts
// press the same keys, so every way of playing goes through this one path. Nothing
// happens on a screen that is being played with an on-screen stick.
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
};

}  // namespace sj
