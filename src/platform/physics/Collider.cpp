/*
 * Ties membership in the physics world to the component being enabled. The record pointer is set
 * while the collider is in a scene and null otherwise, so repeated enabling or disabling does
 * nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace sj {

Collider::~Collider() {
    // Normally gone already: removal disables a component before it is freed.
    if (record_) physics::PhysicsScene::leave(*record_);
}

Rigidbody* Collider::attachedRigidbody() const {
    return record_ ? physics::PhysicsScene::ownerOf(*record_) : nullptr;
}

void Collider::refreshNow() {
    if (record_) physics::PhysicsScene::refresh(*record_);
}

void Collider::OnEnable() {
    if (record_) return;
    // Without a world for this engine the collider simply stays unregistered.
    if (PhysicsWorld* world = PhysicsWorld::forEngine(engine())) world->add(*this);
}

void Collider::OnDisable() {
    if (record_) physics::PhysicsScene::leave(*record_);
}

}  // namespace sj
