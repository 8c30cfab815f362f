/*
 * Passes the box on with its unscaled size; scaleShape() applies the object's scale later.
 */
#include "platform/physics/BoxCollider.h"

namespace sj {

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
    describeCommon(c);
    c.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

}  // namespace sj
