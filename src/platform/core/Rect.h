#pragma once
// An axis-aligned rectangle (UI layout, sprites, screen areas). UI rectangles are in screen pixels with the origin at the
// bottom-left corner and y pointing up, as touches and the mouse report them; the
// immediate-mode GUI pass alone counts y from the top (see GUI.h).
#include "platform/core/Vector2.h"

namespace sj {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside on the low side only, so two touching rectangles never both
    // claim a point on their shared edge.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace sj
