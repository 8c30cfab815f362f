#pragma once
// The running game the bot plays in: the engine and the input and UI services that a
// player's fingers reach.
namespace sj {

class Engine;
class InputState;
class UiEventSystem;

struct PlaytestWorld {
    Engine& engine;
    InputState& input;
    UiEventSystem& ui;
};

}  // namespace sj
