#pragma once
// A half-line from an origin along a direction: what a tap casts into the scene and what
// a camera makes of a screen point.
#include "platform/core/Vector3.h"

namespace sj {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    // The direction is kept at unit length, as distances along the ray are read from it.
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sj
