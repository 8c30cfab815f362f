#pragma once
// Gamepads (SDL game controllers) as the game sees them: the left stick and the d-pad
// drive the virtual axes "Horizontal" and "Vertical" (stick up reads +1), the right stick
// the camera's look axes "LookHorizontal" and "LookVertical" (read by the free-look
// camera; small tilts inside kLookDeadZone read 0), the right
// trigger or either shoulder button drives "run", A holds Space (the bite) and start
// holds Escape (pause), through the same key holds as the keyboard. For the menus B holds
// Backspace, the focus's back key (UiFocusKeys); the d-pad and stick move the focus
// through the axes.
// Several pads may be connected; an axis follows whichever is pushed farthest. The dead zone is the one of
// the axis definition (InputState applies it to device values).
//
// Pads are opened when they are plugged in (and those present when this is made);
// unplugging one lets go of everything it held.
#include <map>

#include "platform/window/InputKeyHolds.h"

union SDL_Event;

namespace sj {

class InputState;

class GamepadInput {
public:
    GamepadInput(InputState& input, InputKeyHolds& keys);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Takes the controller events (device added or removed, axis, button); false for others.
    bool handleEvent(const SDL_Event& event);
    // Lets go of every button and centres every stick (the window lost focus).
    void releaseAll();

    size_t connectedCount() const { return opened_.size(); }

    // A stick or trigger reading as SDL reports it (-32768..32767) in -1..1.
    static float normalise(int raw);
    static constexpr float kLookDeadZone = 0.2f;

private:
    struct Pad {
        float leftX = 0, leftY = 0, rightX = 0, rightY = 0, trigger = 0;
        bool up = false, down = false, left = false, right = false, shoulder = false;
        bool bite = false, pause = false, back = false;
        bool powerUp[4] = {};  // B, X, Y, left shoulder: the power-up keys 1 to 4
    };
    void open(int deviceIndex);
    void close(int instanceId);
    void button(int instanceId, int sdlButton, bool down);
    void publish();

    InputState* input_;
    InputKeyHolds* keys_;
    std::map<int, void*> opened_;  // instance id -> SDL_GameController
    std::map<int, Pad> pads_;      // by instance id, also for pads only seen through events
    bool subsystem_ = false;
};

}  // namespace sj
