/*
 * Copies radius, height and direction as they stand into a ColliderShape; scaleShape() later
 * clamps the direction to 0 to 2 and applies the object's scale.
 */
#include "platform/physics/CapsuleCollider.h"

namespace sj {

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
    describeCommon(c);
    c.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace sj
