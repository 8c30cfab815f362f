#pragma once
// A light of the scene: the sun (directional, shining along its object's forward axis) or
// a point light with a range.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/NamedEnumCodec.h"

namespace sj {

enum class LightType { Directional, Point };
inline constexpr EnumName<LightType> kLightTypeNames[] = {{LightType::Directional, "Directional"},
                                                          {LightType::Point, "Point"}};
inline std::span<const EnumName<LightType>> enumNames(LightType) { return kLightTypeNames; }
template <>
struct FieldCodec<LightType> : NamedEnumCodec<LightType> {};

class Light : public Component {
public:
    static void Describe(ClassBuilder<Light>& c);

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // point lights

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sj
