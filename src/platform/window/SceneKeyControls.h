#pragma once
// Keys and gamepad buttons that press the scene's own on-screen controls, so a keyboard or
// gamepad player - and a script's `key` step - goes through exactly what a finger would:
//   - Esc (the gamepad's start holds Esc) toggles pause: when the pause panel's resume
//     control can be reached it is pressed, else the pause control;
//   - Space (the gamepad's A) presses the attack control.
// It listens to every key that goes down in the input, whoever fed it.
#include "platform/input/KeyCode.h"

namespace sj {

class InputState;

class SceneKeyControls {
public:
    explicit SceneKeyControls(InputState& input);
    ~SceneKeyControls();
    SceneKeyControls(const SceneKeyControls&) = delete;
    SceneKeyControls& operator=(const SceneKeyControls&) = delete;

    // What a key that went down presses (nothing for other keys or without a UI).
    static void keyWentDown(KeyCode key);

private:
    InputState* input_;
};

}  // namespace sj
