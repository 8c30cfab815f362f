#pragma once
// The immediate-mode GUI pass, for components' OnGUI: each call records what to draw this
// frame (the window draws the records after the pass; headless they are only kept).
// Rectangles are in GUI coordinates: pixels from the top-left corner, y pointing down.
#include <string_view>

#include "platform/core/Rect.h"

namespace sj {

class GUI {
public:
    static void Label(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text = {});
    // True in the frame in which a press that began inside the button is released inside it.
    static bool Button(const Rect& position, std::string_view text);

    // The same rectangle in screen coordinates (origin bottom-left, y up).
    static Rect toScreen(const Rect& guiRect, float screenHeight);
};

}  // namespace sj
