/*
 * Offers two bindable operations that switch the active state of the object the component sits on.
 */
#include "front_end/PanelSwitch.h"

#include "platform/core/GameObject.h"

namespace sj {

void PanelSwitch::Describe(ClassBuilder<PanelSwitch>& c) {
    c.op("Show", &PanelSwitch::Show).op("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() { gameObject().SetActive(true); }

void PanelSwitch::Hide() { gameObject().SetActive(false); }

}  // namespace sj
