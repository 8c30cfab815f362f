#pragma once
// Which way, relative to a person, a sensing volume sends that person running when the
// crocodile comes into it. Scene files name the directions ("Forward", "Left", ...).
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/NamedEnumCodec.h"

namespace sj {

enum class ScaryDirection : std::int32_t { Forward = 0, Backward = 1, Right = 2, Left = 3 };

inline std::span<const EnumName<ScaryDirection>> enumNames(ScaryDirection) {
    static constexpr std::array<EnumName<ScaryDirection>, 4> names{{
        {ScaryDirection::Forward, "Forward"},
        {ScaryDirection::Backward, "Backward"},
        {ScaryDirection::Right, "Right"},
        {ScaryDirection::Left, "Left"},
    }};
    return names;
}

template <>
struct FieldCodec<ScaryDirection> : NamedEnumCodec<ScaryDirection> {};

}  // namespace sj
