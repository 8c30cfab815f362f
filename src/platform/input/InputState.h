#pragma once
// The input of a running engine: keys, mouse, touches, gamepad axes, the named virtual
// axes and buttons built on them, and the axes fed by the on-screen joysticks.
//
// The window layer (and tests and the script runner) feed events between frames; they
// take effect at the start of the next frame, so "went down" and "went up" hold for
// exactly that one frame. A touch that begins and ends between two frames is seen as
// begun in one frame and ended in the next; pointer events of the mouse's left button
// and of touches go on to the UI event system in the same step.
//
// Reading an axis of the platform input gives, in this order of precedence: an override
// set by a script; else the gamepad value or the keyboard value, whichever is farther
// from 0. An axis of a joystick input gives the override, else the joystick's value or the
// platform axis of the same name, whichever is farther from 0 - so the keyboard and the
// gamepad drive both joystick inputs too, and every axis reads 0 while nothing is used.
#include <bitset>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"
#include "platform/input/AxisDefinition.h"
#include "platform/input/JoystickChannel.h"
#include "platform/input/KeyCode.h"
#include "platform/input/SteeringAdapter.h"
#include "platform/input/Touch.h"

namespace sj {

class Engine;

class InputState : public EngineSystem {
public:
    explicit InputState(Engine& engine);
    ~InputState() override;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // The service of the running engine (the last one made that still exists), or none.
    static InputState* current();
    // Whether `input` still exists (a holder of a pointer may outlive the service).
    static bool alive(const InputState* input);

    // The axis table; starts with AxisDefinition::defaults().
    void defineAxis(AxisDefinition definition);
    const AxisDefinition* findAxis(std::string_view name) const;

    // Reading (the Input and JoystickInput facades).
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    float joystickAxis(JoystickChannel channel, std::string_view name, bool raw = false) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    // The primary stick ("Horizontal", "Vertical" of the primary joystick input) before any
    // steering adapter, and the device it came from.
    Vector2 rawStick(StickSource* source = nullptr) const;
    // A device axis as the gamepad set it (0 when never set), e.g. the right stick's
    // "LookHorizontal" and "LookVertical".
    float deviceAxis(std::string_view name) const;
    // Screen pixels the player dragged in this frame to look around: a finger or the left
    // mouse button that went down on free screen space (no control under it), or the mouse
    // moved with its right button held.
    const Vector2& lookDrag() const { return lookDrag_; }
    bool key(KeyCode k) const { return held_[index(k)]; }
    bool keyDown(KeyCode k) const { return down_[index(k)]; }
    bool keyUp(KeyCode k) const { return up_[index(k)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    const Vector2& mousePosition() const { return mouse_; }

    // Feeding, for the window layer: applied at the start of the next frame, in order.
    void setKey(KeyCode k, bool down);
    void setMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    void setMousePosition(const Vector2& position);
    void touchBegan(int fingerId, const Vector2& position);
    void touchMoved(int fingerId, const Vector2& position);
    void touchEnded(int fingerId, const Vector2& position);
    void touchCanceled(int fingerId);
    // A gamepad stick or trigger by the virtual axis it drives; read at once, kept until
    // changed. Values are clamped to -1..1.
    void setDeviceAxis(const std::string& name, float value);

    // For the script runner and tests.
    // The axis reads `value` (clamped to -1..1) everywhere, at once, until cleared.
    void setAxisOverride(const std::string& name, float value);
    void clearAxisOverride(std::string_view name);
    void clearAxisOverrides() { overrides_.clear(); }
    // The key goes down at the start of the next frame and up at the start of the one after.
    void pressKey(KeyCode k);
    // The same by name (see parseKeyCode); false, pressing nothing, for an unknown name.
    bool pressKey(std::string_view keyName);
    // A tap of a new finger at that screen point: it begins at the start of the next frame
    // and ends at the start of the one after; the UI sees a press and a release there.
    void touch(float x, float y);

    // For on-screen controls: `source` sets its value of a joystick axis, or lets go of all.
    // The steering adapter the primary "Horizontal" and "Vertical" pass through; null for
    // none. Not owned; the adapter removes itself before it goes.
    void setSteering(SteeringAdapter* adapter) { steering_ = adapter; }
    SteeringAdapter* steering() const { return steering_; }

    void feedJoystickAxis(JoystickChannel channel, std::string_view name, const void* source, float value);
    void releaseJoystickAxes(const void* source);

    // Told of every key that goes down, whoever fed it (a device, a script, a test), as the
    // frame's input is taken in; `owner` removes its listener again.
    void addKeyDownListener(const void* owner, std::function<void(KeyCode)> listener);
    void removeKeyDownListeners(const void* owner);

    void beginFrame() override;
    void engineDestroyed() override { engine_ = nullptr; }

private:
    struct Event {
        enum class Kind { Key, MouseMove, TouchBegan, TouchMoved, TouchEnded, TouchCanceled };
        Kind kind;
        KeyCode key = KeyCode::None;
        bool down = false;
        int finger = 0;
        Vector2 position;
    };
    static size_t index(KeyCode k) { return static_cast<size_t>(k); }
    // Applies one event; returns false when it must wait for the next frame.
    bool apply(const Event& e);
    void updateKeyboardAxes(float dt);
    float keyboardRaw(const AxisDefinition& d) const;
    float platformAxis(std::string_view name, bool raw, bool& known) const;
    float unsteeredJoystickAxis(JoystickChannel channel, std::string_view name, bool raw, StickSource* source) const;
    void reportUnknown(std::string_view name) const;
    Touch* findTouch(int finger);
    int freeFinger() const;

    Engine* engine_;
    std::vector<AxisDefinition> axes_;
    std::map<std::string, float, std::less<>> keyboard_;  // smoothed keyboard value per axis
    std::map<std::string, float, std::less<>> device_;
    std::map<std::string, float, std::less<>> overrides_;
    std::map<std::string, std::map<const void*, float>, std::less<>> feeds_[2];
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::bitset<kKeys> held_, down_, up_;
    std::vector<Touch> touches_;
    Vector2 mouse_;
    std::vector<Event> pending_;  // applied at the next frame start
    std::vector<Event> later_;    // applied at the frame start after that
    mutable std::set<std::string, std::less<>> reported_;
    SteeringAdapter* steering_ = nullptr;
    std::vector<std::pair<const void*, std::function<void(KeyCode)>>> keyDownListeners_;
    std::set<int> freeDragFingers_;  // fingers that went down on free screen space
    bool mouseFreeDrag_ = false;
    Vector2 lookDrag_;
};

}  // namespace sj
