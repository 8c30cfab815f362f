/*
 * Forwards every control call straight to the input state or the UI and keeps nothing between
 * calls.
 */
#include "playtest/LiveControls.h"

#include "platform/input/InputState.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {

void LiveControls::setAxis(const std::string& name, float value) { input_.setAxisOverride(name, value); }

void LiveControls::pressKey(const std::string& name) { input_.pressKey(name); }

void LiveControls::tapAt(const Vector2& point) { ui_.tapAt(point); }

}  // namespace sj
