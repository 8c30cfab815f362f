#pragma once
// Where a UI element sits inside its parent's rectangle, as a UI designer lays it out:
//   - anchorMin/anchorMax: fractions of the parent's rectangle (0,0 = bottom-left,
//     1,1 = top-right). Equal anchors pin the element to a point; different anchors
//     stretch it with the parent.
//   - pivot: the point of the element itself (fractions of its own size) that is placed.
//   - anchored position: the pivot's offset from the anchor point. It is the object's
//     local position (x, y): a scene file writes it as "position": [x, y, 0], and a
//     script that moves an element by its local position moves it on screen.
//   - sizeDelta: the size, minus the anchors' span (for pinned anchors, simply the size).
// Offsets and sizes are in the canvas's reference units; the canvas scales them to pixels.
// The object's local scale (x, y) scales the element and its children about its pivot;
// rotation is not used by the UI.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/core/Rect.h"

namespace sj {

class RectTransform : public Component {
public:
    static void Describe(ClassBuilder<RectTransform>& c);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(const Vector2& p);

    // The element's rectangle in its own units, relative to its pivot, as laid out on the
    // current UI's screen (1280x720 without one). Outside a canvas it is just sizeDelta
    // around the pivot.
    Rect rect() const;

    // The element's rectangle in its parent's units, given the parent's rectangle.
    Rect rectIn(const Rect& parent) const;
    // The point of the parent's units at which the pivot lands.
    Vector2 pivotIn(const Rect& parent) const;
};

}  // namespace sj
