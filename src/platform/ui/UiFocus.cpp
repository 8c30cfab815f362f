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
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool reachable(const UiEventSystem& ui, const Selectable& control, Rect* where = nullptr) {
    std::optional<UiElement> at = ui.place(control.gameObject());
    if (!at || at->rect.width <= 0 || at->rect.height <= 0) return false;
    if (controlAbove(ui.raycast(at->rect.center())) != &control) return false;
    if (where) *where = at->rect;
    return true;
}

bool namedLikeBack(const GameObject& obj) {
    static constexpr std::array<std::string_view, 7> names{"Back",  "BackButton", "BackBtn", "Close",
                                                          "CloseButton", "No",   "NoButton"};
    return std::find(names.begin(), names.end(), obj.name) != names.end();
}

Vector2 centreOf(const UiEventSystem& ui, const Button& b) {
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

std::vector<Button*> UiFocus::candidates() const {
    std::vector<Button*> out;
    for (const UiElement& e : ui_->elements())
        for (Button* b : e.object->GetComponents<Button>())
            if (b->IsInteractable() && reachable(*ui_, *b)) out.push_back(b);
    return out;
}

Button* UiFocus::focused() const {
    Button* b = focused_.get();
    if (!b || !b->IsInteractable() || !reachable(*ui_, *b)) return nullptr;
    return b;
}

bool UiFocus::focusedRect(Rect& out) const {
    Button* b = focused_.get();
    return b && b->IsInteractable() && reachable(*ui_, *b, &out);
}

bool UiFocus::navigationActive() const {
    for (const UiElement& e : ui_->elements())
        for (const auto& c : e.object->components()) {
            auto* s = dynamic_cast<const Selectable*>(c.get());
            // Buttons and sliders are menu controls; any other control is a stick.
            if (!s || dynamic_cast<const Button*>(s) || dynamic_cast<const Slider*>(s)) continue;
            if (s->IsInteractable() && reachable(*ui_, *s)) return false;
        }
    return true;
}

Button* UiFocus::firstCandidate(const std::vector<Button*>& all) const {
    Button* best = nullptr;
    Vector2 bestAt;
    for (Button* b : all) {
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
    std::vector<Button*> all = candidates();
    Button* from = focused();
    if (!from) {
        focused_ = firstCandidate(all);
        return;
    }
    const Vector2 origin = centreOf(*ui_, *from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : all) {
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
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) focused_ = best;
}

bool UiFocus::pressFocused() {
    Button* b = focused();
    if (!b) {
        focused_ = firstCandidate(candidates());
        return false;
    }
    return ui_->tap(b->gameObject()).empty();
}

Button* UiFocus::backControl() const {
    std::vector<Button*> all = candidates();
    for (auto it = all.rbegin(); it != all.rend(); ++it)  // the topmost first
        if ((*it)->GetComponent<BackControl>() || namedLikeBack((*it)->gameObject())) return *it;
    return nullptr;
}

bool UiFocus::pressBack() {
    Button* b = backControl();
    return b && ui_->tap(b->gameObject()).empty();
}

}  // namespace sj
