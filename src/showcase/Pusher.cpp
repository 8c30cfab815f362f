/*
 * Adds the force to the object's Rigidbody in each physics step until the summed step time reaches
 * the set duration.
 */
#include "showcase/Pusher.h"

#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/physics/Rigidbody.h"

namespace sj {

void Pusher::Describe(ClassBuilder<Pusher>& c) { c.field("force", &Pusher::force).field("seconds", &Pusher::seconds); }

void Pusher::FixedUpdate() {
    if (pushed_ >= seconds) return;
    pushed_ += Time::deltaTime();
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(force);
}

}  // namespace sj
