#pragma once
// The closest thing a ray met. The pointers are valid until the next physics step or
// removal; keep Ref handles to anything needed later.
#include "platform/core/Vector3.h"

namespace sj {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;                    // unit, facing the ray's origin side
    float distance = 0;                // from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's body, null when static
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;    // the body's transform, else the collider's
};

}  // namespace sj
