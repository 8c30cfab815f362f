#pragma once
// Turns the window's SDL events into the platform input (InputState), which hands pointer
// presses on to the UI event system at the start of the next frame:
//   - keys by their place on the keyboard (InputKeyMap); key repeats are dropped;
//   - the mouse, in screen pixels with the origin at the bottom-left and y up (SDL counts
//     window points from the top-left: the y axis is flipped and points are scaled to the
//     drawable's pixels on high-density screens);
//   - fingers: SDL gives positions as fractions of the window, turned into pixels the same
//     way; SDL's 64-bit finger ids become small ids 0, 1, 2... (the lowest free one), as
//     touches report them. Mouse events that SDL makes up from touches, and touches made
//     up from the mouse, are dropped, so one press is never seen twice;
//   - gamepads (GamepadInput).
// Two virtual buttons are added for the scripts: "Attack" (Space; the gamepad's A) and
// "Pause" (Escape; the gamepad's start). A key or button going down also presses the
// scene's own control for it (SceneKeyControls): Esc/start toggles pause, Space/A bites.
// When the window loses focus (or is minimised) during play - time running
// and a pause control shown - the game pauses through that same control; every held key,
// button and touch is let go either way, so nothing stays stuck.
#include <map>
#include <memory>
#include <utility>

#include "platform/core/Vector2.h"
#include "platform/window/GamepadInput.h"
#include "platform/window/InputKeyHolds.h"

union SDL_Event;

namespace sj {

class Engine;
class InputState;
class SceneKeyControls;

class InputRouter {
public:
    InputRouter(Engine& engine, InputState& input);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // The window's size in SDL's window units (points) and its drawable size in pixels;
    // tells the UI event system the pixel size. Call before every engine frame.
    void setWindowSize(const Vector2& points, const Vector2& pixels);
    const Vector2& pixelSize() const { return pixels_; }

    // One SDL event; returns true when it was input this router used.
    bool handleEvent(const SDL_Event& event);

    // A point in SDL window units as a screen point in pixels (bottom-left origin, y up).
    Vector2 toScreen(float windowX, float windowY) const;
    // A finger position (fractions of the window) as a screen point in pixels.
    Vector2 fingerToScreen(float x, float y) const;

    // Lets go of everything held and, during play, pauses through the scene's control.
    void focusLost();

    GamepadInput& gamepads() { return *gamepads_; }

private:
    using FingerKey = std::pair<long long, long long>;  // SDL touch device, finger
    void keyChanged(KeyCode key, bool down, InputKeyHolds::Holder by);
    int fingerFor(const FingerKey& key, bool create);

    Engine* engine_;
    InputState* input_;
    InputKeyHolds keys_;
    std::unique_ptr<GamepadInput> gamepads_;
    std::unique_ptr<SceneKeyControls> sceneKeys_;
    Vector2 points_{1280, 720}, pixels_{1280, 720};
    std::map<FingerKey, int> fingers_;
    long long focusPauseFrame_ = -1;
};

}  // namespace sj
