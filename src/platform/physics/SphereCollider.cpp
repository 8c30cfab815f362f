/*
 * Describes a ball to the physics code, adding only a radius to what colliders have in common.
 */
#include "platform/physics/SphereCollider.h"

namespace sj {

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) {
    describeCommon(c);
    c.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

}  // namespace sj
