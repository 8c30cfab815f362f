/*
 * Keeps one bit per holder for every key and passes only the change from no holder to some, and
 * back, to InputState.
 */
#include "platform/window/InputKeyHolds.h"

#include "platform/input/InputState.h"

namespace sj {

void InputKeyHolds::press(KeyCode key, Holder by) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    std::uint8_t& h = holders_[index(key)];
    const bool wasHeld = h != 0;
    h |= by;
    if (wasHeld) return;
    input_->setKey(key, true);  // mouse buttons are keys Mouse0..2 too
    if (onDown_) onDown_(key);
}

void InputKeyHolds::release(KeyCode key, Holder by) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    std::uint8_t& h = holders_[index(key)];
    // A holder without its bit is ignored, so the key-up that follows releaseAll changes nothing.
    if (!(h & by)) return;
    h = static_cast<std::uint8_t>(h & ~by);
    if (h == 0) input_->setKey(key, false);
}

void InputKeyHolds::releaseAll(std::uint8_t by) {
    for (size_t i = 0; i < holders_.size(); ++i) {
        std::uint8_t mask = by ? by : holders_[i];
        // With by 0 the mask is whatever bits are set.
        if (holders_[i] & mask) release(static_cast<KeyCode>(i), static_cast<Holder>(holders_[i] & mask));
    }
}

}  // namespace sj
