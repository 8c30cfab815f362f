/*
 * Turns pointer positions into hooks on components and calls on controls. A down event hit-tests
 * the point, sends the hooks and stores a Press under the pointer's id; moves update that record,
 * and an up, a cancel or a repeated down ends it in finish, which alone can click. Hooks may
 * remove objects, so the handles kept across them are Refs that are looked at again. beginFrame
 * drops the old frame's data and then plays the queued taps through the same down and up calls.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace sj {
namespace {

// Existing systems in order of construction, so the last entry is the current one. The list is
// built on first use, whichever system comes first.
std::vector<UiEventSystem*>& live() {
    static std::vector<UiEventSystem*> systems;
    return systems;
}

// An object without an enabled Graphic that has raycastTarget set lets the press through to
// whatever was drawn beneath it.
bool catchesPresses(const GameObject& obj) {
    for (const auto& c : obj.components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget && g->isActiveAndEnabled()) return true;
    }
    return false;
}

// The control that takes a press on `hit`: the nearest enabled one at or above it.
Selectable* controlFor(GameObject* hit) {
    // Climbing the parents lets a press on a label inside a button reach the button. A control
    // that is enabled but not interactable still ends the climb, so the press is not passed on to
    // a control further up; callers test IsInteractable themselves.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (s && s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

// Runs a pointer hook on every enabled component of `obj`. The list is taken first: a
// hook may add or remove components, or remove the object.
void sendToComponents(GameObject& obj, void (Component::*hook)(PointerEventData&), PointerEventData& e,
                      const char* what) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        // An earlier hook in this loop may have removed or disabled this component.
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            (c->*hook)(e);
        } catch (const std::exception& ex) {
            Log::Error(std::string(what) + " of " + obj.path() + " failed: " + ex.what());
        }
    }
}

// Logs a failure of the control so that the caller can finish its own work: after a failed press
// hook, pointerDown still stores the Press and the later release is delivered.
template <class Fn>
void guardedControl(Selectable& s, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error(std::string(what) + " of " + s.gameObject().path() + " failed: " + ex.what());
    }
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : engine_(&engine) {
    engine.addSystem(this);
    live().push_back(this);
}

UiEventSystem::~UiEventSystem() {
    // engineDestroyed clears engine_, so a system that outlives its engine does not call into it
    // here.
    if (engine_) engine_->removeSystem(this);
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

UiEventSystem* UiEventSystem::current() { return live().empty() ? nullptr : live().back(); }

void UiEventSystem::engineDestroyed() {
    engine_ = nullptr;
    presses_.clear();
    taps_.clear();
}

long long UiEventSystem::frameNumber() const { return engine_ ? engine_->time().frameCount() : 0; }

std::vector<UiElement> UiEventSystem::elements() const {
    if (!engine_) return {};
    return layout().elements(*engine_);
}

std::optional<UiElement> UiEventSystem::place(GameObject& object) const { return layout().place(object); }

// Elements come in drawing order, so the search runs from the back. The layout is computed anew on
// each call, so changes made by hooks count at once.
GameObject* UiEventSystem::raycast(const Vector2& point) const {
    std::vector<UiElement> all = elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->rect.Contains(point) && catchesPresses(*it->object)) return it->object;
    return nullptr;
}

void UiEventSystem::pointerDown(int pointerId, const Vector2& position) {
    // A second down without an up ends the earlier press first, without a click, so its object and
    // control still get their release hooks.
    if (presses_.count(pointerId)) finish(pointerId, position, false);
    GameObject* hit = raycast(position);
    Press press;
    press.pressed = hit;
    press.pressPosition = press.lastPosition = position;
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = e.pressPosition = position;
    e.pointerPress = hit;
    e.hitObject = hit;
    if (hit) {
        // OnPointerDown may remove the hit object; then keep is empty and no control takes the
        // press. The control is looked up after the hooks, so one they have just disabled is
        // passed over.
        Ref<GameObject> keep = hit;
        sendToComponents(*hit, &Component::OnPointerDown, e, "OnPointerDown");
        Selectable* control = keep ? controlFor(keep.get()) : nullptr;
        if (control && control->IsInteractable()) {
            press.control = control;
            guardedControl(*control, "press", [&] { control->pressStarted(e); });
        }
    }
    // Stored even when nothing was hit: pointerHeld must be true for this pointer, and its release
    // must still reach releasedWithin.
    presses_[pointerId] = press;
}

void UiEventSystem::pointerMove(int pointerId, const Vector2& position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press& p = it->second;
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = position;
    e.pressPosition = p.pressPosition;
    e.delta = position - p.lastPosition;
    e.pointerPress = p.pressed.get();
    // Updated before the drag hook, which could end this press and leave p referring to an erased
    // entry. It is also updated when no control is dragged, so delta covers one move only: from
    // (100, 50) to (104, 47) gives (4, -3).
    p.lastPosition = position;
    Ref<Selectable> control = p.control;
    if (Selectable* c = control.get(); c && c->IsInteractable()) {
        e.hitObject = raycast(position);
        guardedControl(*c, "drag", [&] { c->pressDragged(e); });
    }
}

void UiEventSystem::pointerUp(int pointerId, const Vector2& position) { finish(pointerId, position, true); }

void UiEventSystem::pointerCancel(int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Vector2 at = it->second.lastPosition;  // a copy: finishing drops the press
    finish(pointerId, at, false);
}

// The common end of a press. OnPointerUp goes to the object that was pressed, while hitObject
// tells what lies under the release point.
void UiEventSystem::finish(int pointerId, const Vector2& position, bool canClick) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press p = it->second;
    // Erased before any hook runs, so a hook that starts or cancels a press with the same id does
    // not meet this one again.
    presses_.erase(it);
    PointerEventData e;
    e.pointerId = pointerId;
    e.position = position;
    e.pressPosition = p.pressPosition;
    e.delta = position - p.lastPosition;
    e.pointerPress = p.pressed.get();
    e.hitObject = raycast(position);
    Ref<GameObject> over = e.hitObject;
    if (GameObject* pressed = p.pressed.get()) sendToComponents(*pressed, &Component::OnPointerUp, e, "OnPointerUp");
    // The release goes to the control even if it has stopped being interactable; only the click
    // below requires that.
    if (Selectable* c = p.control.get()) {
        guardedControl(*c, "release", [&] { c->pressEnded(e); });
        // The release hook may have removed things: look again through the checked handles.
        c = p.control.get();
        // Compares controls, not objects: pressing a button's frame and releasing over its label
        // climbs to the same button and clicks, while releasing over another button does not.
        if (canClick && c && c->IsInteractable() && over && controlFor(over.get()) == c) {
            e.hitObject = over.get();
            guardedControl(*c, "click", [&] { c->clicked(e); });
        }
    }
    // Recorded whether or not a UI element took the press; cancelled presses are left out, so they
    // do not count in releasedWithin.
    if (canClick) releases_.push_back({frameNumber(), p.pressPosition, position});
}

std::string UiEventSystem::tap(GameObject& element) {
    if (!engine_) return element.path() + ": the UI has no engine";
    if (!element.inScene() || !element.activeInHierarchy()) return element.path() + " is not shown";
    std::optional<UiElement> at = place(element);
    if (!at) return element.path() + " is not on a canvas";
    if (at->rect.width <= 0 || at->rect.height <= 0) return element.path() + " has no area on screen";
    // The centre is fixed now but hit-tested when the tap is played, so an element that moves in
    // between may be missed.
    tapAt(at->rect.center());
    return {};
}

// Both halves are queued together and played in one beginFrame. All taps share one pointer id, so
// each down must be followed by its own up before the next down.
void UiEventSystem::tapAt(const Vector2& position) {
    taps_.push_back({true, position});
    taps_.push_back({false, position});
}

std::string UiEventSystem::tap(std::string_view path) {
    GameObject* obj = engine_ ? engine_->find(path) : nullptr;
    if (!obj) return "no object at path '" + std::string(path) + "'";
    return tap(*obj);
}

// Both ends must lie inside: with a rectangle 100 wide at x 0, a press at x 10 released at x 500
// does not count.
bool UiEventSystem::releasedWithin(const Rect& r) const {
    long long now = frameNumber();
    for (const Release& rel : releases_)
        if (rel.frame == now && r.Contains(rel.pressPosition) && r.Contains(rel.position)) return true;
    return false;
}

void UiEventSystem::beginFrame() {
    gui_.clear();
    long long now = frameNumber();
    // Releases already recorded under the current frame number are kept, so pointer events
    // delivered in this frame before this call are not lost.
    std::erase_if(releases_, [now](const Release& r) { return r.frame < now; });
    std::vector<Queued> taps;
    // A hook run by a tap may queue another tap. The swap sends that one to the next call and
    // keeps this loop's list unchanged.
    taps.swap(taps_);
    for (const Queued& q : taps) {
        if (q.down)
            pointerDown(PointerEventData::kScriptedTap, q.position);
        else
            pointerUp(PointerEventData::kScriptedTap, q.position);
    }
}

}  // namespace sj
