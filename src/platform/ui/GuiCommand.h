#pragma once
// One thing drawn by the immediate-mode GUI pass (see GUI.h), kept for the window to draw
// after the pass. Rectangles are in GUI coordinates: pixels from the top-left corner of
// the screen, y pointing down.
#include <string>

#include "platform/core/Rect.h"

namespace sj {

struct GuiCommand {
    enum class Kind { Label, Box, Button };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    bool operator==(const GuiCommand&) const = default;
};

}  // namespace sj
