#pragma once
// A box around `center`, `size` long on each axis of the object (ground slabs, water and
// finish volumes).
#include "platform/physics/Collider.h"

namespace sj {

class BoxCollider : public Collider {
public:
    static void Describe(ClassBuilder<BoxCollider>& c);
    ColliderShape shape() const override;

    Vector3 size = Vector3::one();
};

}  // namespace sj
