/*
 * Hands each immediate-mode draw call to the current UI event system as a record, and asks the
 * same system whether a button was released. Without a current system nothing is recorded and
 * Button returns false.
 */
#include "platform/ui/GUI.h"

#include <string>

#include "platform/ui/UiEventSystem.h"

namespace sj {
namespace {

void record(GuiCommand::Kind kind, const Rect& r, std::string_view text) {
    if (UiEventSystem* ui = UiEventSystem::current()) ui->addGuiCommand({kind, r, std::string(text)});
}

}  // namespace

// Flipping y also swaps the edge being measured: at height 720, a rectangle with y 10 and height
// 30 gets its bottom edge at 680.
Rect GUI::toScreen(const Rect& r, float screenHeight) {
    return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}

void GUI::Label(const Rect& position, std::string_view text) { record(GuiCommand::Kind::Label, position, text); }

void GUI::Box(const Rect& position, std::string_view text) { record(GuiCommand::Kind::Box, position, text); }

bool GUI::Button(const Rect& position, std::string_view text) {
    record(GuiCommand::Kind::Button, position, text);
    UiEventSystem* ui = UiEventSystem::current();
    return ui && ui->releasedWithin(toScreen(position, ui->screenSize().y));
}

}  // namespace sj
