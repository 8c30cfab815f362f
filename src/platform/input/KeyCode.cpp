/*
 * Converts between key codes and their names. One table, indexed by the code's number, serves both
 * directions, and parsing also accepts single digits and a few short aliases.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace sj {
namespace {

// Entries must stand in the order of the KeyCode enumerators, since position is the only link
// between them. Surplus names fail to compile, but a swapped pair does not.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Mouse0", "Mouse1", "Mouse2"};

struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},     {"esc", KeyCode::Escape},      {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl}, {"control", KeyCode::LeftControl}, {"alt", KeyCode::LeftAlt},
    {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},  {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow}};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<KeyCode> parseKeyCode(std::string_view name) {
    // "7" gives Alpha0 + 7, so the digit codes must be consecutive.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    // Starts at 1 so that "None" is not accepted as a key and ends up as nullopt.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (equalsIgnoringCase(name, kNames[i])) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (equalsIgnoringCase(name, a.name)) return a.key;
    return std::nullopt;
}

std::string_view keyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    // Codes outside the table, including Count, read as "None" instead of indexing past its end.
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

}  // namespace sj
