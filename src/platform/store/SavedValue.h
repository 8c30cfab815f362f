#pragma once
// What one saved key holds: a 32-bit integer, a 32-bit float or a text.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sj {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "saved keys are 32-bit ints and floats");

using SavedValue = std::variant<std::int32_t, float, std::string>;

// Ordered, so the file lists its keys alphabetically and is easy to read and diff.
using SavedKeyMap = std::map<std::string, SavedValue, std::less<>>;

}  // namespace sj
