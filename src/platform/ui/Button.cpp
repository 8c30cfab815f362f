/*
 * Lets scene files set the button's interactable flag and click listeners.
 */
#include "platform/ui/Button.h"

namespace sj {

void Button::Describe(ClassBuilder<Button>& c) {
    describeSelectable(c);
    c.field("onClick", &Button::onClick);
}

}  // namespace sj
