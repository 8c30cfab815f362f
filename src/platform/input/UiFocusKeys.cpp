#include "platform/input/UiFocusKeys.h"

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

void UiFocusKeys::beginFrame() {
    const InputState& in = *input_;
    const bool any = in.keyDown(KeyCode::UpArrow) || in.keyDown(KeyCode::DownArrow) ||
                     in.keyDown(KeyCode::LeftArrow) || in.keyDown(KeyCode::RightArrow) ||
                     in.keyDown(KeyCode::Return) || in.keyDown(KeyCode::Space) ||
                     in.keyDown(KeyCode::Escape) || in.keyDown(KeyCode::Backspace);
    if (!any || !focus_->navigationActive()) return;
    if (in.keyDown(KeyCode::UpArrow)) focus_->move(UiFocus::Direction::Up);
    if (in.keyDown(KeyCode::DownArrow)) focus_->move(UiFocus::Direction::Down);
    if (in.keyDown(KeyCode::LeftArrow)) focus_->move(UiFocus::Direction::Left);
    if (in.keyDown(KeyCode::RightArrow)) focus_->move(UiFocus::Direction::Right);
    if (in.keyDown(KeyCode::Return) || in.keyDown(KeyCode::Space)) focus_->pressFocused();
    if (in.keyDown(KeyCode::Escape) || in.keyDown(KeyCode::Backspace)) focus_->pressBack();
}

}  // namespace sj
