/*
 * Turns SDL controller events into named axes and key holds that the rest of the game reads. Each
 * event changes one stored value in the Pad record of its instance id, then publish() recomputes
 * the merged result of all pads and sends it whole to InputState and InputKeyHolds. Opening a
 * device and holding its state are separate: opened_ owns the SDL handles, while pads_ gets an
 * entry from the first axis or button event. Unplugging and releaseAll() drop records and publish
 * again, which is how held input is let go.
 */
#include "platform/window/GamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputState.h"

namespace sj {
namespace {

// Keeps the sign of whichever value is larger in size: 0.4 and -0.9 give -0.9. On a tie the first
// argument wins, so 0.5 and -0.5 give 0.5.
float fartherFromZero(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

GamepadInput::GamepadInput(InputState& input, InputKeyHolds& keys) : input_(&input), keys_(&keys) {
    // Remembered because the destructor may only quit a subsystem that was really started, and
    // added devices are ignored without it.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) {
        Log::Info(std::string("Gamepads are not available: ") + SDL_GetError());
        return;
    }
    // Joysticks without a controller mapping are passed over, since only mapped ones report the
    // named buttons and axes used here.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

GamepadInput::~GamepadInput() {
    // The handles must be closed while the subsystem is still running, so this comes before the
    // quit below.
    for (auto& [id, pad] : opened_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    opened_.clear();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The negative side of the raw range is one step longer: -32768 / 32767 falls just below -1, and
// the clamp brings it back to -1.
float GamepadInput::normalise(int raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Takes a device index, which shifts as devices come and go, and stores the pad under its instance
// id, which stays the same while it is connected.
void GamepadInput::open(int deviceIndex) {
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad found by the constructor can be announced again by an added event; the lookup keeps it
    // from being opened twice. A negative id means SDL could not name the device.
    if (id < 0 || opened_.count(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Error(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    opened_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void GamepadInput::close(int instanceId) {
    if (auto it = opened_.find(instanceId); it != opened_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        opened_.erase(it);
        Log::Info("Gamepad disconnected");
    }
    // Done even for a pad that was never opened, as its events may have made a record. Without the
    // erase and the publish, a button held while unplugging would stay down.
    pads_.erase(instanceId);
    publish();
}

void GamepadInput::button(int instanceId, int sdlButton, bool down) {
    // Creates a neutral record the first time an id is seen.
    Pad& p = pads_[instanceId];
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: p.bite = down; break;
        case SDL_CONTROLLER_BUTTON_START: p.pause = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: p.up = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: p.down = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: p.left = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: p.right = down; break;
        // B is the back key on menus and the first power-up in play.
        case SDL_CONTROLLER_BUTTON_B: p.back = down; p.powerUp[0] = down; break;
        case SDL_CONTROLLER_BUTTON_X: p.powerUp[1] = down; break;
        case SDL_CONTROLLER_BUTTON_Y: p.powerUp[2] = down; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: p.powerUp[3] = down; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: p.shoulder = down; break;
        // Other buttons change nothing, so there is nothing to publish.
        default: return;
    }
    publish();
}

// Rebuilds every output from scratch instead of passing on single changes. That way a key is
// released only when no pad holds it: with A down on two pads, letting go of one still leaves bite
// true.
void GamepadInput::publish() {
    float h = 0, v = 0, run = 0, lookH = 0, lookV = 0;
    bool bite = false, pause = false, back = false;
    bool powerUp[4] = {};
    for (const auto& [id, p] : pads_) {
        for (int i = 0; i < 4; ++i) powerUp[i] = powerUp[i] || p.powerUp[i];
        // The d-pad reads full tilt; the stick's y axis points down in SDL.
        float padH = fartherFromZero(p.leftX, static_cast<float>(p.right) - static_cast<float>(p.left));
        // Opposite d-pad directions cancel to 0, leaving the stick. With leftY at -0.6 and no
        // d-pad pressed, this gives 0.6, which is up.
        float padV = fartherFromZero(-p.leftY, static_cast<float>(p.up) - static_cast<float>(p.down));
        h = fartherFromZero(h, padH);
        v = fartherFromZero(v, padV);
        run = std::max({run, p.trigger, p.shoulder ? 1.0f : 0.0f});
        // Each look axis is cut off on its own and not rescaled: 0.15 becomes 0, while 0.25 stays
        // 0.25. The vertical one is also negated so that up is positive.
        lookH = fartherFromZero(lookH, std::fabs(p.rightX) < kLookDeadZone ? 0.0f : p.rightX);
        lookV = fartherFromZero(lookV, std::fabs(p.rightY) < kLookDeadZone ? 0.0f : -p.rightY);
        bite = bite || p.bite;
        pause = pause || p.pause;
        back = back || p.back;
    }
    input_->setDeviceAxis("Horizontal", h);
    input_->setDeviceAxis("Vertical", v);
    input_->setDeviceAxis("run", run);
    input_->setDeviceAxis("LookHorizontal", lookH);
    input_->setDeviceAxis("LookVertical", lookV);
    // Press or release is sent on every publish, changed or not, and tagged as the gamepad's own
    // hold.
    if (bite)
        keys_->press(KeyCode::Space, InputKeyHolds::Gamepad);
    else
        keys_->release(KeyCode::Space, InputKeyHolds::Gamepad);
    if (pause)
        keys_->press(KeyCode::Escape, InputKeyHolds::Gamepad);
    else
        keys_->release(KeyCode::Escape, InputKeyHolds::Gamepad);
    for (int i = 0; i < 4; ++i) {
        // Relies on the four number keys having consecutive values in KeyCode, starting at Alpha1.
        const KeyCode key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i);
        if (powerUp[i])
            keys_->press(key, InputKeyHolds::Gamepad);
        else
            keys_->release(key, InputKeyHolds::Gamepad);
    }
    // Menus: B holds Backspace, the back key of the focus (UiFocusKeys).
    if (back)
        keys_->press(KeyCode::Backspace, InputKeyHolds::Gamepad);
    else
        keys_->release(KeyCode::Backspace, InputKeyHolds::Gamepad);
}

// With no records left, publish() sends zeros and releases. A stick or button still held
// physically counts again only after its next event.
void GamepadInput::releaseAll() {
    pads_.clear();
    publish();
}

bool GamepadInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (subsystem_) open(e.cdevice.which);  // a device index here
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);  // an instance id here
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // The value is stored even when this id has no open handle in opened_.
            Pad& p = pads_[e.caxis.which];
            const float value = normalise(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: p.leftX = value; break;
                case SDL_CONTROLLER_AXIS_LEFTY: p.leftY = value; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: p.rightX = value; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: p.rightY = value; break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: p.trigger = std::max(0.0f, value); break;
                // An axis without a use here is still reported as handled, but causes no publish.
                default: return true;
            }
            publish();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

}  // namespace sj
