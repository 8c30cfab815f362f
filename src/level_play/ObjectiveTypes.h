#pragma once
// The kinds of objective a level can set. Only Kill arms the kill counter; Secure and
// Rescue objectives advance through ObjectiveHandler::Progressed.
#include <cstdint>

namespace sj {

enum class ObjectiveTypes : std::int32_t { Secure = 0, Kill = 1, Rescue = 2 };

}  // namespace sj
