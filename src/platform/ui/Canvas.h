#pragma once
// The root of a UI: everything below the object carrying it is laid out on the screen.
// Layouts are made for `referenceResolution`; with `scaleWithScreenSize` the canvas grows
// and shrinks with the window, matching its width (0), its height (1) or a blend between
// the two (`matchWidthOrHeight`), so a menu made for 1280x720 fills any window. Canvases
// are drawn in `sortingOrder` (higher on top), ties in scene order.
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
    float scaleFactor = 1.0f;  // used when the canvas does not scale with the screen
    int sortingOrder = 0;
};

}  // namespace sj
