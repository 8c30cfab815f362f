/*
 * Computes where an element lies from its anchors, pivot, size and local position. `rectIn` and
 * `pivotIn` work from a parent rectangle the caller supplies, whereas `rect` builds a layout for
 * the current screen and asks it for the element.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {

void RectTransform::Describe(ClassBuilder<RectTransform>& c) {
    c.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(const Vector2& p) {
    Vector3 old = transform().localPosition();
    // The old z is kept, since an anchored position has only x and y.
    transform().setLocalPosition({p.x, p.y, old.z});
}

Rect RectTransform::rect() const {
    UiEventSystem* ui = UiEventSystem::current();
    UiLayout layout(ui ? ui->screenSize() : UiEventSystem::kDefaultScreenSize);
    if (std::optional<Rect> r = layout.localRect(gameObject())) return *r;
    // With size 100 by 100 and pivot 0.5 this gives a corner at -50, -50.
    return {-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y};
}

Vector2 RectTransform::pivotIn(const Rect& parent) const {
    Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    // With stretched anchors the offset counts from the point between them at the pivot's
    // fraction; with equal anchors this is the anchor itself.
    Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    return reference + anchoredPosition();
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // In a parent 400 wide, anchors 0 and 1 with sizeDelta -20 give a width of 380; a centred
    // pivot lands at 200, so the left edge is at 10.
    Vector2 span{parent.width * (anchorMax.x - anchorMin.x), parent.height * (anchorMax.y - anchorMin.y)};
    Vector2 size = span + sizeDelta;
    Vector2 at = pivotIn(parent);
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace sj
