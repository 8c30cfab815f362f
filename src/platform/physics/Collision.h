#pragma once
// What OnCollisionEnter and OnCollisionExit receive: the other collider of a contact between
// two solid colliders, seen from the object that gets the call. The pointers are valid for
// the call only; keep Ref handles to anything needed later.
#include <vector>

#include "platform/core/Vector3.h"

namespace sj {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;          // on the other collider's surface, world space
    Vector3 normal;         // unit, pointing from the other collider towards this one
    float separation = 0;   // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // ours: the one on this object or on this body
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null when static
    Transform* transform = nullptr;    // the other body's transform, else the other collider's
    // This body's velocity minus the other's, both as they were at the start of the step.
    Vector3 relativeVelocity;
    // The touching points; empty on exit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace sj
