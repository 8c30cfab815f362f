/*
 * Looks through the scene by walking the transform trees depth first from the engine's roots. The
 * button search runs on that same walk, and both it and the placement on screen turn away objects
 * that are not active in the hierarchy.
 */
#include "playtest/SceneEyes.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {
namespace {

void visitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (Transform* child : object.transform().children()) visitTree(child->gameObject(), visit);
}

// An empty call matches whatever the argument. With argument 3, a binding of the right name counts
// only if its own argument is a number equal to 3; the search goes on past others.
bool boundTo(const Button& button, std::string_view call, std::optional<long long> argument) {
    if (call.empty()) return true;
    for (const BoundCall& c : button.onClick.boundCalls) {
        if (c.className + "." + c.operation != call) continue;
        if (!argument) return true;
        if (c.argument.isNumber() && c.argument.asInt() == *argument) return true;
    }
    return false;
}

}  // namespace

void SceneEyes::forEachObject(const std::function<void(GameObject&)>& visit) const {
    for (GameObject* root : engine_.roots())
        if (root && !root->removalPending()) visitTree(*root, visit);
}

GameObject* SceneEyes::shownButton(GameObject* within, std::string_view call,
                                   std::optional<long long> argument) const {
    GameObject* found = nullptr;
    auto look = [&](GameObject& o) {
        // The walk has no early stop: once a button is found, the remaining visits return here,
        // which keeps the first match in scene order.
        if (found || !o.activeInHierarchy()) return;
        auto* button = o.GetComponent<Button>();
        if (button && button->IsInteractable() && boundTo(*button, call, argument)) found = &o;
    };
    if (within) {
        if (within->activeInHierarchy()) visitTree(*within, look);
    } else {
        forEachObject(look);
    }
    return found;
}

std::optional<Vector2> SceneEyes::screenCentre(GameObject& element) const {
    if (!element.activeInHierarchy()) return std::nullopt;
    auto at = ui_.place(element);
    // An element without area gives no point to tap.
    if (!at || at->rect.width <= 0 || at->rect.height <= 0) return std::nullopt;
    return at->rect.center();
}

}  // namespace sj
