#pragma once
// Lays the UI out on a screen of a given size: the screen rectangle of every element under
// a canvas, and the order in which the window draws them (canvases by sorting order, then
// each tree parent first, later siblings on top). Pure computation, redone on each call,
// so a resized window simply lays out anew.
#include <optional>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Rect.h"

namespace sj {

class Canvas;
class Engine;
class GameObject;

struct UiElement {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;       // screen pixels, origin bottom-left
    Vector2 pivot;   // where the element's pivot lies on screen
    // Screen pixels per unit of the element's own layout space (the units of its
    // children's anchored positions): the canvas scale times the local scales.
    Vector2 scale{1, 1};
};

class UiLayout {
public:
    explicit UiLayout(const Vector2& screenSize) : screen_(screenSize) {}

    const Vector2& screenSize() const { return screen_; }

    // Every active object under an enabled canvas, in drawing order.
    std::vector<UiElement> elements(const Engine& engine) const;
    // Where one object lies, active or not; none when no canvas is above it.
    std::optional<UiElement> place(GameObject& object) const;
    // The object's rectangle in its own layout units, relative to its pivot (before the
    // local scale), as scripts measure an element; none when no canvas is above it.
    std::optional<Rect> localRect(const GameObject& object) const;

private:
    struct Space {
        Rect local;      // the element's rectangle in its own layout units
        Vector2 offset;  // screen = offset + scale * local
        Vector2 scale;
        Vector2 pivot;   // in local units
    };
    Space canvasSpace(const Canvas& canvas) const;
    static Space childSpace(const Space& parent, const GameObject& child);
    static UiElement toElement(const Space& s, GameObject& object, const Canvas* canvas);
    std::optional<Space> spaceOf(const GameObject& object, const Canvas*& canvas) const;
    void collect(GameObject& object, const Space& space, const Canvas* canvas,
                 std::vector<UiElement>& out) const;

    Vector2 screen_;
};

}  // namespace sj
