/*
 * Sorts each SDL event by type: keys and mouse buttons go through keys_, pointer positions and
 * touches straight to InputState, and event types without a case to gamepads_. Positions are
 * converted with the sizes last given to setWindowSize, so those must be current before events
 * arrive. fingers_ remembers which small id each touching finger has, from finger-down until
 * finger-up or loss of focus.
 */
#include "platform/window/InputRouter.h"

#include <SDL.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/InputKeyMap.h"
#include "platform/window/InputSceneControls.h"
#include "platform/window/SceneKeyControls.h"

namespace sj {
namespace {

KeyCode mouseKey(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}

void defineButton(InputState& input, const char* name, KeyCode key) {
    if (input.findAxis(name)) return;  // a game that set it up itself keeps its own
    AxisDefinition d;
    d.name = name;
    d.positive = {key};
    d.sensitivity = d.gravity = 1000;  // on or off at once
    input.defineAxis(std::move(d));
}

}  // namespace

// keys_ is declared before gamepads_ in the class, so it exists when GamepadInput's constructor
// receives it.
InputRouter::InputRouter(Engine& engine, InputState& input)
    : engine_(&engine),
      input_(&input),
      keys_(input),
      gamepads_(std::make_unique<GamepadInput>(input, keys_)),
      sceneKeys_(std::make_unique<SceneKeyControls>(input)) {
    defineButton(input, "Attack", KeyCode::Space);
    defineButton(input, "Pause", KeyCode::Escape);
}

InputRouter::~InputRouter() = default;

void InputRouter::setWindowSize(const Vector2& points, const Vector2& pixels) {
    points_ = points;
    pixels_ = pixels;
    if (UiEventSystem* ui = UiEventSystem::current()) ui->setScreenSize(pixels);
}

// A window of 1280 x 720 points with 2560 x 1440 pixels has a scale of 2, so window point (100,
// 50) becomes (200, 1440 - 100) = (200, 1340). A size of zero points uses scale 1 instead of
// dividing by zero.
Vector2 InputRouter::toScreen(float windowX, float windowY) const {
    const float sx = points_.x > 0 ? pixels_.x / points_.x : 1.0f;
    const float sy = points_.y > 0 ? pixels_.y / points_.y : 1.0f;
    return {windowX * sx, pixels_.y - windowY * sy};
}

// (0.25, 0.25) in a 1280 x 720 drawable is (320, 540).
Vector2 InputRouter::fingerToScreen(float x, float y) const { return {x * pixels_.x, (1.0f - y) * pixels_.y}; }

int InputRouter::fingerFor(const FingerKey& key, bool create) {
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!create) return -1;
    std::set<int> used;
    for (const auto& [k, taken] : fingers_) used.insert(taken);
    // With ids 0 and 2 taken the search stops at 1.
    int id = 0;
    while (used.count(id)) ++id;
    fingers_[key] = id;
    return id;
}

void InputRouter::focusLost() {
    keys_.releaseAll();
    gamepads_->releaseAll();
    // Cancelled before the map is cleared, since the ids are known only from it.
    for (const auto& [key, id] : fingers_) input_->touchCanceled(id);
    fingers_.clear();
    // Minimising also takes the focus: one pause for both.
    const long long frame = engine_->time().frameCount();
    UiEventSystem* ui = UiEventSystem::current();
    // The press comes last because it has an effect: it is tried only while time runs and no pause
    // was made this frame. The frame is noted only on success, so after a failure a second event
    // in the same frame may try again.
    if (ui && engine_->time().timeScale() > 0 && frame != focusPauseFrame_ &&
        InputSceneControls::press(*ui, InputSceneControl::pause))
        focusPauseFrame_ = frame;
}

bool InputRouter::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat counts as used, even for a key the game does not know.
            if (e.key.repeat) return true;
            KeyCode k = InputKeyMap::fromScancode(e.key.keysym.scancode);
            if (k == KeyCode::None) return false;
            if (e.type == SDL_KEYDOWN)
                keys_.press(k, InputKeyHolds::Keyboard);
            else
                keys_.release(k, InputKeyHolds::Keyboard);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input_->setMousePosition(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            KeyCode k = mouseKey(e.button.button);
            if (k == KeyCode::None) return false;
            // The position is set before the button, so InputState has the place of this press
            // when the key goes down.
            input_->setMousePosition(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                keys_.press(k, InputKeyHolds::Mouse);
            else
                keys_.release(k, InputKeyHolds::Mouse);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            const FingerKey key{static_cast<long long>(e.tfinger.touchId), static_cast<long long>(e.tfinger.fingerId)};
            const Vector2 at = fingerToScreen(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                input_->touchBegan(fingerFor(key, true), at);
            } else {
                int id = fingerFor(key, false);
                if (id < 0) return true;  // a finger that went down before we were listening
                if (e.type == SDL_FINGERMOTION) {
                    input_->touchMoved(id, at);
                } else {
                    input_->touchEnded(id, at);
                    // Frees the id for the next finger; touchEnded needed it first.
                    fingers_.erase(key);
                }
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                focusLost();
                return true;
            }
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            focusLost();
            return true;
        default:
            return gamepads_->handleEvent(e);
    }
}

}  // namespace sj
