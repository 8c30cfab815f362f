#pragma once
// A UI picture: a sprite (by name) tinted by a colour, and a fill amount (0..1) that
// progress bars and recharge rings use when the image is of the filled type.
#include <span>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/core/NamedEnumCodec.h"

namespace sj {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    // Horizontal and Vertical fill a bar from one side; Radial360 sweeps a ring.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    static void Describe(ClassBuilder<Image>& c);

    // Kept within 0..1 whatever the caller or the scene file gives.
    float fillAmount() const;
    void setFillAmount(float amount);

    // The picture, by the name the media library knows it under; empty draws a plain
    // rectangle in `color`.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts: for bars 0 = left/bottom, 1 = right/top; for rings
    // 0 = bottom, 1 = left, 2 = top, 3 = right.
    int fillOrigin = 0;
    bool fillClockwise = true;

private:
    float fillAmount_ = 1.0f;
};

std::span<const EnumName<Image::Type>> enumNames(Image::Type);
std::span<const EnumName<Image::FillMethod>> enumNames(Image::FillMethod);
template <>
struct FieldCodec<Image::Type> : NamedEnumCodec<Image::Type> {};
template <>
struct FieldCodec<Image::FillMethod> : NamedEnumCodec<Image::FillMethod> {};

}  // namespace sj
