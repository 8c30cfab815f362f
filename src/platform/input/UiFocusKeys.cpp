/*
 * Turns axis pushes and key presses into UiFocus calls at the start of a frame. The object adds
 * itself to the engine when built and removes itself when destroyed, unless engineDestroyed has
 * cleared the pointer first.
 */
#include "platform/input/UiFocusKeys.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiFocus.h"

namespace sj {

UiFocusKeys::UiFocusKeys(Engine& engine, InputState& input, UiFocus& focus)
    : engine_(&engine), input_(&input), focus_(&focus) {
    engine.addSystem(this);
}

UiFocusKeys::~UiFocusKeys() {
    if (engine_) engine_->removeSystem(this);
}

namespace {

constexpr float kPushed = 0.5f;

// -1 or +1 when the axis was pushed past half way since the last frame, else 0.
int pushed(float now, float before) {
    // From 0.3 to 0.7 gives 1, from 0.7 to 0.9 gives 0. A jump from 0.8 to -0.8 also gives 0,
    // because the earlier value counts by size, not sign.
    if (std::fabs(now) < kPushed || std::fabs(before) >= kPushed) return 0;
    return now > 0 ? 1 : -1;
}

}  // namespace

void UiFocusKeys::beginFrame() {
    const InputState& in = *input_;
    const float h = in.axisRaw("Horizontal"), v = in.axisRaw("Vertical");
    const int right = pushed(h, lastHorizontal_), up = pushed(v, lastVertical_);
    // Stored before the early return, so a push made while navigation is inactive is used up and
    // does not move the focus later.
    lastHorizontal_ = h;
    lastVertical_ = v;
    const bool press = in.keyDown(KeyCode::Return) || in.keyDown(KeyCode::Space);
    const bool back = in.keyDown(KeyCode::Escape) || in.keyDown(KeyCode::Backspace);
    if ((!right && !up && !press && !back) || !focus_->navigationActive()) return;
    if (up) focus_->move(up > 0 ? UiFocus::Direction::Up : UiFocus::Direction::Down);
    if (right) focus_->move(right > 0 ? UiFocus::Direction::Right : UiFocus::Direction::Left);
    if (press) focus_->pressFocused();
    if (back) focus_->pressBack();
}

}  // namespace sj
