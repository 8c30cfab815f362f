#pragma once
// Several devices may hold the same game key: the gamepad's A button holds Space (the
// bite), its start button holds Escape. A key goes down when its first holder presses it
// and up when its last holder lets go, so letting go of Space while A is still held does
// not end the bite.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/input/KeyCode.h"

namespace sj {

class InputState;

class InputKeyHolds {
public:
    enum Holder : std::uint8_t { Keyboard = 1, Mouse = 2, Gamepad = 4 };

    explicit InputKeyHolds(InputState& input) : input_(&input) {}

    void press(KeyCode key, Holder by);
    void release(KeyCode key, Holder by);
    // Lets go of every key held by `by` (all holders when 0), as when the window loses focus.
    void releaseAll(std::uint8_t by = 0);
    bool held(KeyCode key) const { return holders_[index(key)] != 0; }
    // Called when a key goes down (its first holder pressed it).
    void onKeyDown(std::function<void(KeyCode)> callback) { onDown_ = std::move(callback); }

private:
    static size_t index(KeyCode k) { return static_cast<size_t>(k); }

    InputState* input_;
    std::function<void(KeyCode)> onDown_;
    std::array<std::uint8_t, static_cast<size_t>(KeyCode::Count)> holders_{};
};

}  // namespace sj
