#pragma once
// Where the generated bodies take their colours in their skin textures. Every animal's
// skin texture has the same columns: the skin pattern on the left (u along the body, v
// from the belly up to the back), then narrow columns for the mouth, the eyes, the teeth
// and dark details. A person's texture has columns for skin, shirt, trousers, hair and
// shoes before the same narrow ones. Skins are swapped by swapping the texture, so every
// skin of an animal must keep these columns.
#include "art/MeshBuilder.h"

namespace sj::atlas {

inline constexpr UvRect kSkin{0.0f, 0.0f, 0.78f, 1.0f};
inline constexpr UvRect kMouth{0.80f, 0.1f, 0.84f, 0.9f};
inline constexpr UvRect kEye{0.855f, 0.1f, 0.885f, 0.9f};
inline constexpr UvRect kWhite{0.905f, 0.1f, 0.935f, 0.9f};
inline constexpr UvRect kDark{0.955f, 0.1f, 0.985f, 0.9f};

// People.
inline constexpr UvRect kFace{0.0f, 0.0f, 0.15f, 1.0f};
inline constexpr UvRect kShirt{0.17f, 0.0f, 0.37f, 1.0f};
inline constexpr UvRect kTrousers{0.39f, 0.0f, 0.56f, 1.0f};
inline constexpr UvRect kHair{0.58f, 0.0f, 0.66f, 1.0f};
inline constexpr UvRect kShoes{0.68f, 0.0f, 0.74f, 1.0f};

// A sub-rectangle of a column: the part of the skin between `v0` and `v1` of its height.
constexpr UvRect band(const UvRect& r, float v0, float v1) {
    return {r.u0, r.v0 + (r.v1 - r.v0) * v0, r.u1, r.v0 + (r.v1 - r.v0) * v1};
}

}  // namespace sj::atlas
