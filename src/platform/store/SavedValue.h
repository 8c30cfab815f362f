#pragma once
// What one saved key holds: a 32-bit integer, a 32-bit float or a text.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sj {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "saved keys are 32-bit ints and floats");

using SavedValue = std::variant<std::int32_t, float, std::string>;

// Ordered, so the file lists its keys alphabetically and is easy to read and diff.
using SavedKeyMap = std::map<std::string, SavedValue, std::less<>>;

// The three kinds of value, in the order of SavedValue's alternatives.
enum class SavedType { Int = 0, Float = 1, Text = 2 };

// The type the game keeps under a key, or nothing for a key it does not declare (which
// may then hold any type). A loaded value of another type than the declared one would
// read as the default and be overwritten by the game's next write of the key.
using DeclaredKeyType = std::function<std::optional<SavedType>(std::string_view key)>;

const char* savedTypeName(SavedType type);

}  // namespace sj
