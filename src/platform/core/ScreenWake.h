#pragma once
// Whether the device screen is kept from dimming and sleeping. The selection screens
// ask for it; the window layer reads the flag each frame and tells the desktop. A plain
// flag in the core, so the window layer needs nothing of the network library.
namespace sj {

class ScreenWake {
public:
    static void SetKeepAwake(bool keep);
    static bool KeepAwake();
};

}  // namespace sj
