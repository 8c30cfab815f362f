#pragma once
// The scene's own on-screen controls that keys and gamepad buttons also press, so a
// keyboard or gamepad player goes through exactly what a finger would do:
//   - the pause control (Esc, the gamepad's start button, the window losing focus): a shown,
//     interactable Button whose object is named "Pause" or whose click runs a bound call
//     named `PauseButton`;
//   - the resume control (Esc or start again while paused, when the pause control is
//     covered by the pause panel): a Button named "Resume" or bound to `ResumeButton`;
//   - the attack control (Space, the gamepad's A button): a shown, interactable Button named
//     "Attack" or whose click runs a bound call named `Attack`;
//   - the four power-up controls (keys 1 to 4; the gamepad's B, X, Y and left shoulder):
//     a shown, interactable Button whose click runs `PowerUps` with the argument 0 to 3. A
//     power-up that is locked or recharging is not interactable, so its key does nothing.
// When several match, the one drawn on top wins. A control is only pressed when a finger
// at its centre would reach it: a panel or another control drawn over it takes nothing
// and nothing is pressed, so Esc does not tap whatever covers the pause button.
#include <string_view>

namespace sj {

class Button;
class GameObject;
class UiEventSystem;

struct InputSceneControl {
    std::string_view objectName;
    std::string_view boundCall;
    int argument = -1;  // 0 or more: only a bound call with this argument matches

    static const InputSceneControl pause;
    static const InputSceneControl resume;
    static const InputSceneControl attack;
    static const InputSceneControl powerUps[4];
};

class InputSceneControls {
public:
    // True when `button` is (by name or bound call) the control `which`.
    static bool matches(const Button& button, const InputSceneControl& which);
    // The topmost shown, interactable Button matching `which`, or none.
    static Button* find(const UiEventSystem& ui, const InputSceneControl& which);
    // True when a press at the centre of `button` would land on it.
    static bool reachable(const UiEventSystem& ui, const Button& button);
    // Taps the matching control through the UI (handled at the start of the next frame);
    // false when there is none or it cannot be reached.
    static bool press(UiEventSystem& ui, const InputSceneControl& which);
};

}  // namespace sj
