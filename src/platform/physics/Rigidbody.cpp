/*
 * Collects what scripts ask of a body between physics steps, while its pose stays in the
 * transform. Enabling joins the engine's world; disabling or destruction leaves it, with record_
 * guarding against doing either twice.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace sj {

Rigidbody::~Rigidbody() {
    if (record_) physics::PhysicsScene::leave(*record_);
}

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
    c.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ);
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(const Vector3& p) { transform().setPosition(p); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(const Quaternion& q) { transform().setRotation(q); }

// Kept as four sums because step length and mass enter each differently. With mass 3 and a 0.02 s
// step, Force calls of 10 and 5 add 15 * 0.02 / 3 = 0.1 to the velocity; as Impulse they add 5.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: impulse_ += force; break;
        case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::OnEnable() {
    if (record_) return;
    // Without a world yet nothing happens here; adoptExisting() picks the body up later.
    if (PhysicsWorld* world = PhysicsWorld::forEngine(engine())) world->add(*this);
}

void Rigidbody::OnDisable() {
    if (record_) physics::PhysicsScene::leave(*record_);
}

}  // namespace sj
