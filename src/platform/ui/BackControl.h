#pragma once
// Marks the button that Esc or a gamepad's B presses on its screen (see UiFocus), for a
// back control whose object is not named like one (the main menu's exit button).
#include "platform/core/ClassRegistry.h"

namespace sj {

class BackControl : public Component {
public:
    static void Describe(ClassBuilder<BackControl>&) {}
};

}  // namespace sj
