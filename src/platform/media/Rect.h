#pragma once
// An axis-aligned rectangle: corner x, y and size, in pixels or UI units.

namespace sj {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace sj
