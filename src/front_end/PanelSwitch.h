#pragma once
// Lets a control show or hide a panel without a screen script of its own: a button binds
// `PanelSwitch.Show` or `PanelSwitch.Hide` on the panel (the loading panel a mode control
// shows, the close control of a message). Works on a hidden panel too.
#include "platform/core/ClassRegistry.h"

namespace sj {

class PanelSwitch : public Component {
public:
    static void Describe(ClassBuilder<PanelSwitch>& c);

    void Show();
    void Hide();
};

}  // namespace sj
