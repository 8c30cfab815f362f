#pragma once
// Keyboard and gamepad focus on the buttons of a screen: the arrows or the d-pad move a
// visible focus between the buttons a finger could press now, Enter / Space / A press
// the focused one, Esc / B press the screen's back control. Everything goes through the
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

    // The buttons keys can reach now, in drawing order.
    std::vector<Button*> candidates() const;
    // The focused button while it is still a candidate, else none.
    Button* focused() const;
    // Where the focused button is on screen, for drawing the focus; false when none.
    bool focusedRect(Rect& out) const;
    // False while an on-screen stick can be reached (the screen is being played).
    bool navigationActive() const;

    // Moves the focus to the nearest candidate that way; with no focus yet, focuses the
    // screen's first button (the highest, then the leftmost).
    void move(Direction direction);
    // Presses the focused button; with none, focuses the first button instead. True when
    // a button was pressed.
    bool pressFocused();
    // Presses the back control; false when the screen has none that can be reached.
    bool pressBack();
    Button* backControl() const;

    void sceneWillUnload() override { focused_ = nullptr; }
    void engineDestroyed() override { engine_ = nullptr; }

private:
    Button* firstCandidate(const std::vector<Button*>& all) const;

    Engine* engine_;
    UiEventSystem* ui_;
    Ref<Button> focused_;
};

}  // namespace sj
