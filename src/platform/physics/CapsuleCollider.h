#pragma once
// A capsule around `center`: `height` end to end (caps included) along the object's axis
// `direction` (0 = x, 1 = y, 2 = z), `radius` thick. People, animals and the player animal
// stand in one; the player's body trigger script moves its centre up and down between land
// and water. A height below twice the radius gives a ball.
#include "platform/physics/Collider.h"

namespace sj {

class CapsuleCollider : public Collider {
public:
    static void Describe(ClassBuilder<CapsuleCollider>& c);
    ColliderShape shape() const override;

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace sj
