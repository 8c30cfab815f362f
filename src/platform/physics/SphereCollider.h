#pragma once
// A ball of `radius` around `center` (attack zones, the power-attack volume).
#include "platform/physics/Collider.h"

namespace sj {

class SphereCollider : public Collider {
public:
    static void Describe(ClassBuilder<SphereCollider>& c);
    ColliderShape shape() const override;

    float radius = 0.5f;
};

}  // namespace sj
