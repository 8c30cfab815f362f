#pragma once
// Keyboard and gamepad focus on the controls of a screen: the arrows or the d-pad move a
// visible focus between the buttons and sliders a finger could press now, Enter / Space /
// A press the focused button, left and right move a focused slider by a tenth of its
// range, Esc / B press the screen's back control. Everything goes through the
// same hit test as a finger (UiEventSystem::tap), so a key never reaches a button that is
// hidden, not interactable or covered by a panel or dialog; when a dialog opens over the
// focused button, the next key moves the focus into the dialog.
//
// A screen that shows an on-screen stick a finger can reach is being played: its keys
// steer, so the focus stays off there (and comes back on a pause panel that covers it).
//
// The back control is the topmost reachable button carrying a BackControl, or named
// "Back", "BackButton", "BackBtn", "Close", "CloseButton", "No" or "NoButton".
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"

namespace sj {

class Button;
class Selectable;
class Engine;
class UiEventSystem;

class UiFocus : public EngineSystem {
public:
    enum class Direction { Up, Down, Left, Right };

    UiFocus(Engine& engine, UiEventSystem& ui);
    ~UiFocus() override;
    UiFocus(const UiFocus&) = delete;
    UiFocus& operator=(const UiFocus&) = delete;

    // The focus of the running engine (the last one made that still exists), or none.
    static UiFocus* current();

    // The buttons and sliders keys can reach now, in drawing order.
    std::vector<Selectable*> candidates() const;
    // The focused control while it is still a candidate, else none.
    Selectable* focused() const;
    // Where the focused button is on screen, for drawing the focus; false when none.
    bool focusedRect(Rect& out) const;
    // False while an on-screen stick can be reached (the screen is being played).
    bool navigationActive() const;

    // Moves the focus to the nearest candidate that way (left and right on a focused
    // slider move its value instead); with no focus yet, focuses the screen's first
    // control (the highest, then the leftmost).
    void move(Direction direction);
    // Presses the focused button; with none, focuses the first control instead. True when
    // a button was pressed.
    bool pressFocused();
    // Presses the back control; false when the screen has none that can be reached.
    bool pressBack();
    Button* backControl() const;

    void sceneWillUnload() override { focused_ = nullptr; }
    void engineDestroyed() override { engine_ = nullptr; }

private:
    Selectable* firstCandidate(const std::vector<Selectable*>& all) const;

    Engine* engine_;
    UiEventSystem* ui_;
    Ref<Selectable> focused_;
};

}  // namespace sj
