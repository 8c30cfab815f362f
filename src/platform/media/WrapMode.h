#pragma once
// What a clip does when its time runs past its end.
#include "platform/core/NamedEnumCodec.h"

namespace sj {

enum class WrapMode {
    Default,      // the animation component's own wrap mode
    Once,         // stops at the end
    Loop,         // starts over
    PingPong,     // runs back and forth
    ClampForever  // keeps playing, holding the last pose
};

inline constexpr EnumName<WrapMode> kWrapModeNames[] = {{WrapMode::Default, "Default"},
                                                        {WrapMode::Once, "Once"},
                                                        {WrapMode::Loop, "Loop"},
                                                        {WrapMode::PingPong, "PingPong"},
                                                        {WrapMode::ClampForever, "ClampForever"}};

inline std::span<const EnumName<WrapMode>> enumNames(WrapMode) { return kWrapModeNames; }
template <>
struct FieldCodec<WrapMode> : NamedEnumCodec<WrapMode> {};

// The time within the clip that a pose is taken from, for a state `time` seconds in.
float wrappedClipTime(float time, float length, WrapMode mode);

}  // namespace sj
