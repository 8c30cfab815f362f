#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace sj {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("fitTurnedScreen", &Canvas::fitTurnedScreen)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactorFor(const Vector2& screen) const {
    if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
    bool referenceLying = referenceResolution.x >= referenceResolution.y;
    bool screenLying = screen.x >= screen.y;
    if (fitTurnedScreen && referenceLying != screenLying) return std::min(byWidth, byHeight);
    // Blending in log space: a window twice as wide and half as high as the reference
    // keeps the scale at 1 with an even match, as a designer expects.
    float w = std::log2(byWidth);
    float h = std::log2(byHeight);
    return std::exp2(w + (h - w) * Mathf::Clamp01(matchWidthOrHeight));
}

}  // namespace sj
