/*
 * Finds the Button for a control among the UI's elements, checks that a press at its centre would
 * arrive there, then taps it through the UI event system. press runs find and reachable in that
 * order and gives up without a tap when either fails.
 */
#include "platform/window/InputSceneControls.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {

const InputSceneControl InputSceneControl::pause{"Pause", "PauseButton"};
const InputSceneControl InputSceneControl::resume{"Resume", "ResumeButton"};
const InputSceneControl InputSceneControl::attack{"Attack", "Attack"};
const InputSceneControl InputSceneControl::powerUps[4] = {
    {"", "PowerUps", 0}, {"", "PowerUps", 1}, {"", "PowerUps", 2}, {"", "PowerUps", 3}};

namespace {

// The control a press on `hit` goes to: the nearest enabled one at or above it, as the UI
// event system hands presses out.
const Selectable* controlAbove(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

bool InputSceneControls::matches(const Button& b, const InputSceneControl& which) {
    // The power-ups have an empty name, which must not match an object without a name.
    if (!which.objectName.empty() && b.gameObject().name == which.objectName) return true;
    return std::any_of(b.onClick.boundCalls.begin(), b.onClick.boundCalls.end(), [&](const BoundCall& c) {
        if (c.operation != which.boundCall) return false;
        // A negative argument accepts any call of that name; powerUps[2] needs the integer 2.
        return which.argument < 0 || (c.argument.isInteger() && c.argument.asInt() == which.argument);
    });
}

Button* InputSceneControls::find(const UiEventSystem& ui, const InputSceneControl& which) {
    std::vector<UiElement> shown = ui.elements();
    // Read from the end so that the topmost match is met first.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        for (Button* b : it->object->GetComponents<Button>())
            if (b->IsInteractable() && matches(*b, which)) return b;
    }
    return nullptr;
}

bool InputSceneControls::reachable(const UiEventSystem& ui, const Button& button) {
    std::optional<UiElement> at = ui.place(button.gameObject());
    // An element without a place or area has no centre to press.
    if (!at || at->rect.width <= 0 || at->rect.height <= 0) return false;
    // The hit may be a child of the button, so its nearest enabled Selectable is compared.
    return controlAbove(ui.raycast(at->rect.center())) == &button;
}

bool InputSceneControls::press(UiEventSystem& ui, const InputSceneControl& which) {
    Button* b = find(ui, which);
    if (!b || !reachable(ui, *b)) return false;
    return ui.tap(b->gameObject()).empty();
}

}  // namespace sj
