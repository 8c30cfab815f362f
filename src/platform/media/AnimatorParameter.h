#pragma once
// A named value of an animation state machine that scripts set and transitions test.
#include <string>

#include "platform/core/FieldList.h"
#include "platform/core/NamedEnumCodec.h"

namespace sj {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline constexpr EnumName<AnimatorParameterType> kAnimatorParameterTypeNames[] = {
    {AnimatorParameterType::Float, "Float"},
    {AnimatorParameterType::Int, "Int"},
    {AnimatorParameterType::Bool, "Bool"},
    {AnimatorParameterType::Trigger, "Trigger"}};
inline std::span<const EnumName<AnimatorParameterType>> enumNames(AnimatorParameterType) { return kAnimatorParameterTypeNames; }
template <>
struct FieldCodec<AnimatorParameterType> : NamedEnumCodec<AnimatorParameterType> {};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is true

    static void DescribeFields(FieldList<AnimatorParameter>& f) {
        f.field("name", &AnimatorParameter::name)
            .field("type", &AnimatorParameter::type)
            .field("defaultValue", &AnimatorParameter::defaultValue);
    }
};

}  // namespace sj
