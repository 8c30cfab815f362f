#pragma once
// One test of a state machine transition on a parameter.
#include <string>

#include "platform/core/FieldList.h"
#include "platform/core/NamedEnumCodec.h"

namespace sj {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
inline constexpr EnumName<AnimatorConditionMode> kAnimatorConditionModeNames[] = {
    {AnimatorConditionMode::If, "If"},         {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"}, {AnimatorConditionMode::NotEqual, "NotEqual"}};
inline std::span<const EnumName<AnimatorConditionMode>> enumNames(AnimatorConditionMode) { return kAnimatorConditionModeNames; }
template <>
struct FieldCodec<AnimatorConditionMode> : NamedEnumCodec<AnimatorConditionMode> {};

// If / IfNot test a bool or trigger; Greater / Less a float or int against the
// threshold; Equals / NotEqual an int.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static void DescribeFields(FieldList<AnimatorCondition>& f) {
        f.field("parameter", &AnimatorCondition::parameter)
            .field("mode", &AnimatorCondition::mode)
            .field("threshold", &AnimatorCondition::threshold);
    }
};

}  // namespace sj
