#pragma once
// Script commands that act as a player would: axis, key, tap, touch.
namespace sj {

class ScriptRunner;
class InputState;
class UiEventSystem;

void addInputScriptCommands(ScriptRunner& runner, InputState& input, UiEventSystem& ui);

}  // namespace sj
