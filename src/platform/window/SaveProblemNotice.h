#pragma once
// The notice a player sees while the game cannot save: a red band across the top of the
// window saying "Progress cannot be saved: <why>" (a read-only or full disk, something in
// the way of the saved-keys file). It reads the current store's status every frame, so
// it appears with the first failed save and goes away with the first one that works
// again. Drawn over everything else, menus included; it takes no input.
//
//     SaveProblemNotice notice;
//     window.addLayer(&notice);
#include <string>

#include "platform/window/WindowLayer.h"

namespace sj {

class SaveProblemNotice : public WindowLayer {
public:
    void drawUi() override;

    // The text of the last frame's notice; empty when saving works.
    const std::string& shown() const { return shown_; }
    // What the notice says for a store's problem; empty for none.
    static std::string textFor(const std::string& problem);

private:
    std::string shown_;
};

}  // namespace sj
