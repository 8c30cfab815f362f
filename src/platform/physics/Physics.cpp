/*
 * Forwards ray casts and gravity to the current physics world, which is looked up on every call
 * rather than kept.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace sj {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, unsigned layerMask, bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    // Without a world `hit` keeps its old contents, so read it only after a true result.
    return world && world->raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      unsigned layerMask, bool hitTriggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, hitTriggers);
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::current();
    // Falls back to 9.81 downwards without a world; setGravity() then has no effect.
    return world ? world->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::setGravity(const Vector3& g) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->setGravity(g);
}

}  // namespace sj
