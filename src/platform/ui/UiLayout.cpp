/*
 * Computes screen rectangles by carrying a Space down the tree, in which a screen point is offset
 * + scale * local point. canvasSpace starts it at the outermost canvas, childSpace derives each
 * child's from its parent's, and toElement turns the result into pixels. Listing all elements
 * walks down from the canvases, while placing one object climbs to its canvas and comes back down
 * the same chain, so both give the same rectangle.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sj {
namespace {

// The canvas that lays `object` out: the farthest one above it (or on it).
Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Later finds overwrite earlier ones, so the canvas nearest the root remains.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

// The search stops at a canvas even when it is disabled, so a disabled canvas hides its whole
// tree, including enabled canvases nested in it.
void findCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy()) return;
    if (Canvas* c = object.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back(c);
        return;  // canvases inside a canvas are laid out as parts of it
    }
    for (Transform* child : object.transform().children()) findCanvases(child->gameObject(), out);
}

}  // namespace

// The canvas fills the screen in its own units: a 1280 x 720 screen at scale 2 gives 640 x 360.
// The factor is a divisor, so it must not be zero.
UiLayout::Space UiLayout::canvasSpace(const Canvas& canvas) const {
    float s = canvas.scaleFactorFor(screen_);
    Space space;
    space.local = {0, 0, screen_.x / s, screen_.y / s};
    space.offset = {0, 0};
    space.scale = {s, s};
    space.pivot = space.local.center();
    return space;
}

UiLayout::Space UiLayout::childSpace(const Space& parent, const GameObject& child) {
    Space s;
    // An element without a layout of its own fills its parent.
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        // The child's rectangle stays in the parent's coordinates rather than starting again at
        // zero; the offset below depends on that.
        s.local = rt->rectIn(parent.local);
        s.pivot = rt->pivotIn(parent.local);
    } else {
        s.local = parent.local;
        s.pivot = parent.local.center();
    }
    Vector3 k = child.transform().localScale();
    // The child's units map to the parent's by scaling about the child's pivot.
    s.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    // Keeps the pivot in place while the rest scales about it. With parent offset 0 and scale 2,
    // pivot 100 and local scale 0.5, the offset is 2 * 100 * 0.5 = 100 and the scale 1, so the
    // pivot lands at 100 + 100 = 200, just where the parent puts it.
    s.offset = {parent.offset.x + parent.scale.x * s.pivot.x * (1 - k.x),
                parent.offset.y + parent.scale.y * s.pivot.y * (1 - k.y)};
    return s;
}

UiElement UiLayout::toElement(const Space& s, GameObject& object, const Canvas* canvas) {
    // Maps both edges, which may swap: offset 100 and scale -1 take local 10..30 to 90 and 70,
    // giving a rectangle at x 70 with width 20.
    float x0 = s.offset.x + s.scale.x * s.local.xMin(), x1 = s.offset.x + s.scale.x * s.local.xMax();
    float y0 = s.offset.y + s.scale.y * s.local.yMin(), y1 = s.offset.y + s.scale.y * s.local.yMax();
    UiElement e;
    e.object = &object;
    e.canvas = canvas;
    // A negative size (anchors crossed, a mirrored scale) still covers the same pixels.
    e.rect = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    e.pivot = {s.offset.x + s.scale.x * s.pivot.x, s.offset.y + s.scale.y * s.pivot.y};
    e.scale = s.scale;
    return e;
}

// Adds the parent before its children, so a hit test reading the list backwards meets children
// first. An inactive child drops its whole subtree, and a nested canvas's elements keep the outer
// canvas.
void UiLayout::collect(GameObject& object, const Space& space, const Canvas* canvas,
                       std::vector<UiElement>& out) const {
    out.push_back(toElement(space, object, canvas));
    for (Transform* t : object.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        collect(child, childSpace(space, child), canvas, out);
    }
}

std::vector<UiElement> UiLayout::elements(const Engine& engine) const {
    std::vector<Canvas*> canvases;
    for (GameObject* root : engine.roots()) findCanvases(*root, canvases);
    // Stable, so canvases with equal sortingOrder keep their order in the scene, and the later one
    // is drawn on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiElement> out;
    for (Canvas* c : canvases) collect(c->gameObject(), canvasSpace(*c), c, out);
    return out;
}

std::optional<UiLayout::Space> UiLayout::spaceOf(const GameObject& object, const Canvas*& canvas) const {
    canvas = rootCanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;  // from the object up to the canvas's object
    // The canvas is on this object or above it, so the climb meets it before the parents run out.
    // For the canvas's own object the chain is empty and canvasSpace is the answer.
    for (const Transform* t = &object.transform(); &t->gameObject() != &canvas->gameObject();
         t = t->parent())
        chain.push_back(&t->gameObject());
    Space s = canvasSpace(*canvas);
    // Runs from the canvas downwards, since each space is derived from its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = childSpace(s, **it);
    return s;
}

std::optional<UiElement> UiLayout::place(GameObject& object) const {
    const Canvas* canvas = nullptr;
    std::optional<Space> s = spaceOf(object, canvas);
    // Only a missing canvas gives none. Inactive objects and disabled canvases still get a place,
    // so callers that need a shown element must check that themselves.
    if (!s) return std::nullopt;
    return toElement(*s, object, canvas);
}

std::optional<Rect> UiLayout::localRect(const GameObject& object) const {
    const Canvas* canvas = nullptr;
    std::optional<Space> s = spaceOf(object, canvas);
    if (!s) return std::nullopt;
    // Moves the origin to the pivot: a rectangle at x 50, 100 wide, with its pivot at x 100 comes
    // back with x -50.
    return Rect{s->local.x - s->pivot.x, s->local.y - s->pivot.y, s->local.width, s->local.height};
}

}  // namespace sj
