#pragma once
// What every visible UI element shares: its tint and whether it catches presses. The
// window draws graphics in the order the UI layout lists them; the event system hit-tests
// them in the reverse order.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"

namespace sj {

class Graphic : public Component {
public:
    Color color = Color::white();
    // Presses landing on this element stop here (the element behind never sees them).
    bool raycastTarget = true;

    // The fields above, for the Describe of each graphic class.
    template <class T>
    static void describeGraphic(ClassBuilder<T>& c) {
        c.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace sj
