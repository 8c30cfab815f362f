#pragma once
// Lays out a UI text for drawing: its runs of one size each (the rich-text size tag) are
// broken into lines at spaces to fit the element's width (a word wider than the element
// stands on a line of its own) and at line breaks; pieces of a line share one baseline.
// Measuring is handed in, so the layout is the same pure computation in tests.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Text.h"

namespace sj {

struct UiTextPiece {
    std::string text;
    float size = 0;  // pixels
    float x = 0;     // from the line's start
    float width = 0;
    float drop = 0;  // from the line's top to this piece's top (shared baseline)
};

struct UiTextLine {
    std::vector<UiTextPiece> pieces;
    float width = 0;
    float height = 0;
};

class UiTextLayout {
public:
    // Width of `text` at `size` pixels.
    using Measure = std::function<float(std::string_view text, float size)>;

    // Line height as a multiple of the line's largest size, and where the baseline sits
    // below the top of a piece, as a multiple of its size.
    static constexpr float kLeading = 1.18f;
    static constexpr float kAscent = 0.93f;

    // `scale` turns run sizes (the canvas's units) into pixels; maxWidth <= 0 never wraps.
    static std::vector<UiTextLine> lay(std::span<const TextRun> runs, float scale, float maxWidth,
                                       const Measure& measure);
    static float height(const std::vector<UiTextLine>& lines);
};

}  // namespace sj
