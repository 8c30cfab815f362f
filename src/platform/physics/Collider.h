#pragma once
// Base of every shape that takes part in physics: a box, sphere or capsule around its
// object, or a triangle mesh for the ground. A collider is either solid (bodies touch it and
// are pushed off it) or a trigger volume (things pass through and get enter, stay and exit
// events). It belongs to the nearest Rigidbody on its own object or a parent object and then
// moves with that body; without one it is static and follows its object's transform.
//
// The fields are plain values that scripts may change at any time (the player's capsule
// centre moves between land and water height): the physics world reads them at the start of
// every physics step, so a change counts from the next step on. The world's events and the
// rules for disabled, removed and re-tagged objects are written in PhysicsWorld.h.
#include <cstdint>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ColliderShape.h"

namespace sj {

class Rigidbody;

namespace physics {
struct ColliderRecord;
class PhysicsScene;
}  // namespace physics

class Collider : public Component {
public:
    ~Collider() override;

    // Centre of the shape in the object's own space (scaled with the object).
    Vector3 center;
    // A trigger volume reports overlaps and pushes nothing.
    bool isTrigger = false;

    // The body this collider moves with, or null (static, or not in the physics world).
    Rigidbody* attachedRigidbody() const;

    // The shape in the object's own space, before the object's scale.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applies the fields now rather than at the next physics step.
    void refreshNow();
    // The fields every collider class shares, for the Describe of each class.
    template <class T>
    static void describeCommon(ClassBuilder<T>& c) {
        c.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
    }

private:
    friend class physics::PhysicsScene;
    physics::ColliderRecord* record_ = nullptr;
};

}  // namespace sj
