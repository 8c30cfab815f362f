#pragma once
// The keys and mouse buttons the game can test, and their names as scripts and test
// scripts write them ("A", "Space", "LeftShift", "UpArrow", "Mouse0").
#include <optional>
#include <string_view>

namespace sj {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Mouse0, Mouse1, Mouse2,
    Count
};

// Case does not matter; besides the names above it accepts the digits "0".."9" and the
// common short names "Enter", "Esc", "Shift", "Ctrl", "Alt", "Up", "Down", "Left", "Right".
std::optional<KeyCode> parseKeyCode(std::string_view name);
std::string_view keyCodeName(KeyCode key);

}  // namespace sj
