#pragma once
// The root of a UI: everything below the object carrying it is laid out on the screen.
// Layouts are made for `referenceResolution`; with `scaleWithScreenSize` the canvas grows
// and shrinks with the window, matching its width (0), its height (1) or a blend between
// the two (`matchWidthOrHeight`), so a menu made for 1280x720 fills any window. Canvases
// are drawn in `sortingOrder` (higher on top), ties in scene order.
// A phone turns: on a screen held the other way from the reference (upright for a layout
// made lying, or the reverse), a blend would squeeze a lying HUD into about half its
// width, so the stick, the power-ups and the bite button would run into each other and
// wide panels would fall off the sides. There, with `fitTurnedScreen`, the canvas scales
// so the whole reference rectangle fits: it matches the screen's narrow side, and the
// extra length of the long side is free room between the corners.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector2.h"

namespace sj {

class Canvas : public Component {
public:
    static void Describe(ClassBuilder<Canvas>& c);

    // Screen pixels per reference unit on a screen of that size.
    float scaleFactorFor(const Vector2& screenSize) const;

    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreenSize = true;
    bool fitTurnedScreen = true;
    float scaleFactor = 1.0f;  // used when the canvas does not scale with the screen
    int sortingOrder = 0;
};

}  // namespace sj
