#pragma once
// What a player can do to the game: hold a virtual axis, press a key, tap the screen.
// The playtest bot acts only through this, so a run can be recorded and played back.
#include <string>

#include "platform/core/Vector2.h"

namespace sj {

class PlayerControls {
public:
    virtual ~PlayerControls() = default;
    // Holds a virtual axis ("Horizontal", "Vertical", "run") at `value` until set again.
    virtual void setAxis(const std::string& name, float value) = 0;
    // Presses and releases a key (by its script name: "Space", "Esc", ...).
    virtual void pressKey(const std::string& name) = 0;
    // Presses and releases at a screen point (pixels, origin bottom-left).
    virtual void tapAt(const Vector2& point) = 0;
};

}  // namespace sj
