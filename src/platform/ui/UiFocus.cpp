/*
 * Picks the control that keys act on and works it through the event system. Candidates are found
 * afresh for each action by hit-testing the centre of every interactable button and slider; move
 * then scores them by direction, and the press methods queue a tap on the chosen button. The
 * remembered focus is only a handle: it is tested again on each use, so a hidden or covered
 * control does not act. The event system given to the constructor must exist whenever these
 * methods are called.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {
namespace {

std::vector<UiFocus*>& live() {
    static std::vector<UiFocus*> all;
    return all;
}

// The control a press on `hit` goes to, as the event system hands presses out.
const Selectable* controlAbove(GameObject* hit) {
    // Must climb in the same way as the event system's own search, including stopping at an
    // enabled control that is not interactable; otherwise keys and fingers would disagree about
    // what can be pressed.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Tests the centre alone, the point where a tap would land: a button with a covered edge is
// reachable, one with a panel over its middle is not. The rectangle is written only on success.
bool reachable(const UiEventSystem& ui, const Selectable& control, Rect* where = nullptr) {
    std::optional<UiElement> at = ui.place(control.gameObject());
    if (!at || at->rect.width <= 0 || at->rect.height <= 0) return false;
    if (controlAbove(ui.raycast(at->rect.center())) != &control) return false;
    if (where) *where = at->rect;
    return true;
}

// The whole name must match, including case: "Back" counts, "back" and "Back2" do not.
bool namedLikeBack(const GameObject& obj) {
    static constexpr std::array<std::string_view, 7> names{"Back",  "BackButton", "BackBtn", "Close",
                                                          "CloseButton", "No",   "NoButton"};
    return std::find(names.begin(), names.end(), obj.name) != names.end();
}

// Buttons and sliders take the focus; any other control is a stick.
bool takesFocus(const Selectable& s) { return dynamic_cast<const Button*>(&s) || dynamic_cast<const Slider*>(&s); }

Vector2 centreOf(const UiEventSystem& ui, const Selectable& b) {
    std::optional<UiElement> at = ui.place(b.gameObject());
    return at ? at->rect.center() : Vector2{};
}

}  // namespace

UiFocus::UiFocus(Engine& engine, UiEventSystem& ui) : engine_(&engine), ui_(&ui) {
    engine.addSystem(this);
    live().push_back(this);
}

UiFocus::~UiFocus() {
    if (engine_) engine_->removeSystem(this);
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

UiFocus* UiFocus::current() { return live().empty() ? nullptr : live().back(); }

// Keeps drawing order, which backControl relies on to find the topmost button. Each control tested
// lays the UI out again, so the cost grows with both elements and controls.
std::vector<Selectable*> UiFocus::candidates() const {
    std::vector<Selectable*> out;
    for (const UiElement& e : ui_->elements())
        for (Selectable* s : e.object->GetComponents<Selectable>())
            if (takesFocus(*s) && s->IsInteractable() && reachable(*ui_, *s)) out.push_back(s);
    return out;
}

// The handle is kept while its control is covered or disabled, so the focus returns when a dialog
// closes, unless a key has moved it meanwhile.
Selectable* UiFocus::focused() const {
    Selectable* b = focused_.get();
    if (!b || !b->IsInteractable() || !reachable(*ui_, *b)) return nullptr;
    return b;
}

bool UiFocus::focusedRect(Rect& out) const {
    Selectable* b = focused_.get();
    return b && b->IsInteractable() && reachable(*ui_, *b, &out);
}

bool UiFocus::navigationActive() const {
    for (const UiElement& e : ui_->elements())
        for (const auto& c : e.object->components()) {
            auto* s = dynamic_cast<const Selectable*>(c.get());
            // Only controls that are neither buttons nor sliders matter here; a single one that is
            // interactable and reachable turns navigation off.
            if (!s || takesFocus(*s)) continue;
            if (s->IsInteractable() && reachable(*ui_, *s)) return false;
        }
    return true;
}

Selectable* UiFocus::firstCandidate(const std::vector<Selectable*>& all) const {
    Selectable* best = nullptr;
    Vector2 bestAt;
    for (Selectable* b : all) {
        // Centres within one pixel in height count as one row: after (300, 400), a control at
        // (100, 400.5) wins by being further left, not by being higher.
        Vector2 at = centreOf(*ui_, *b);
        // Screen y grows upwards: the highest first, then the leftmost.
        if (!best || at.y > bestAt.y + 1 || (std::fabs(at.y - bestAt.y) <= 1 && at.x < bestAt.x)) {
            best = b;
            bestAt = at;
        }
    }
    return best;
}

void UiFocus::move(Direction direction) {
    std::vector<Selectable*> all = candidates();
    Selectable* from = focused();
    if (!from) {
        // A lost focus starts again at the first control, and this key press does nothing more.
        // With no candidates the focus becomes empty.
        focused_ = firstCandidate(all);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(from);
        slider && (direction == Direction::Left || direction == Direction::Right)) {
        // A range of 0 to 50 moves by 5 per key press. Up and down skip this branch, so they can
        // leave the slider.
        const float step = (slider->maxValue() - slider->minValue()) / 10;
        slider->setValue(slider->value() + (direction == Direction::Right ? step : -step));
        return;
    }
    const Vector2 origin = centreOf(*ui_, *from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* b : all) {
        if (b == from) continue;
        const Vector2 d = centreOf(*ui_, *b) - origin;
        float along = 0, across = 0;
        switch (direction) {
            case Direction::Up: along = d.y, across = d.x; break;
            case Direction::Down: along = -d.y, across = d.x; break;
            case Direction::Right: along = d.x, across = d.y; break;
            case Direction::Left: along = -d.x, across = d.y; break;
        }
        if (along <= 1) continue;  // not that way
        // Straight on beats a long way round: the sideways offset counts double.
        const float score = along + 2 * std::fabs(across);
        // Going right, a control at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 *
        // 30 = 120, so the first wins. On a tie the one drawn earlier stays.
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    // With nothing in that direction the focus stays where it is; it does not wrap round.
    if (best) focused_ = best;
}

bool UiFocus::pressFocused() {
    Selectable* s = focused();
    if (!s) {
        // The first press only shows the focus, so a button the player has not yet seen marked is
        // not pressed.
        focused_ = firstCandidate(candidates());
        return false;
    }
    // A slider is moved with left and right, not pressed.
    return dynamic_cast<Button*>(s) && ui_->tap(s->gameObject()).empty();
}

// Sliders among the candidates are skipped by the cast, so only a button can serve as the back
// control.
Button* UiFocus::backControl() const {
    std::vector<Selectable*> all = candidates();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {  // the topmost first
        auto* b = dynamic_cast<Button*>(*it);
        if (b && (b->GetComponent<BackControl>() || namedLikeBack(b->gameObject()))) return b;
    }
    return nullptr;
}

bool UiFocus::pressBack() {
    Button* b = backControl();
    return b && ui_->tap(b->gameObject()).empty();
}

}  // namespace sj
