/*
 * Turns two successive lists of touches into events. update() merges the sorted lists to find
 * which pairs ended and which began, then sends each event through deliver() to both sides of the
 * pair. forListeners() picks the components that hear it. Callbacks may disable or remove
 * colliders, so liveness is tested again by serial before the raw collider pointers are used.
 */
#include "platform/physics/ContactTracker.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace sj::physics {
namespace {

// The columns follow the order of Kind, whose value is used as the index.
const char* hookName(bool trigger, int kind) {
    static const char* const names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                            {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    return names[trigger ? 1 : 0][kind];
}

}  // namespace

void ContactTracker::update() {
    std::vector<Touch>& current = current_;
    enters_.clear();
    exits_.clear();
    size_t i = 0, j = 0;
    // A merge over two sorted lists: with keys 1, 2 before and 2, 3 now, 1 goes to the exits, 3 to
    // the enters, and 2 advances both sides. An unsorted list would give false exits and enters.
    while (i < previous_.size() || j < current.size()) {
        if (j == current.size() || (i < previous_.size() && previous_[i].keyBefore(current[j]))) {
            // Gone this step. A pair whose collider left the world is forgotten silently.
            if (pairLive(previous_[i])) exits_.push_back(&previous_[i]);
            ++i;
        } else if (i == previous_.size() || current[j].keyBefore(previous_[i])) {
            enters_.push_back(&current[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Events wait until the comparison is complete, and exits go out before enters. The pointers
    // refer into previous_ and current_, so neither list may change until delivery is over.
    for (const Touch* t : exits_) deliver(Kind::Exit, *t);
    for (const Touch* t : enters_) deliver(Kind::Enter, *t);
    // Runs over all current touches, so a new trigger pair gets its stay in the same step as its
    // enter. Solid pairs get no stay.
    for (const Touch& t : current)
        if (t.trigger) deliver(Kind::Stay, t);
    // This step's touches become the remembered ones; current_ now holds the older list and must
    // be refilled before the next update().
    previous_.swap(current);
}

void ContactTracker::deliver(Kind kind, const Touch& t) {
    // Must come before t.a and t.b are dereferenced, since an earlier callback may have removed
    // either collider.
    if (!pairLive(t)) return;
    if (t.trigger) {
        deliverTrigger(kind, t, *t.a, *t.b);
        deliverTrigger(kind, t, *t.b, *t.a);
    } else {
        deliverCollision(kind, t, true);
        deliverCollision(kind, t, false);
    }
}

template <class Fn>
void ContactTracker::forListeners(const Touch& t, Collider& self, Fn&& fn) {
    // Tested again for the second side, because the first side's callbacks have run by now.
    if (!pairLive(t)) return;
    GameObject* own = &self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    // When the body sits on the collider's own object the second entry is null, so its components
    // are not called twice.
    for (GameObject* obj : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!obj || !obj->activeInHierarchy()) continue;
        // Index loop: a callback may add components.
        for (size_t k = 0; k < obj->components().size(); ++k) {
            // Each callback can end the pair, and the remaining components then hear nothing more
            // of it.
            if (!pairLive(t)) return;
            Component* c = obj->components()[k].get();
            if (!c->alive()) continue;
            fn(*c, *obj);
        }
    }
}

void ContactTracker::deliverTrigger(Kind kind, const Touch& t, Collider& self, Collider& other) {
    forListeners(t, self, [&](Component& c, GameObject& obj) {
        // Caught per component, so one failing script does not keep the event from the others.
        try {
            switch (kind) {
                case Kind::Enter: c.OnTriggerEnter(other); break;
                case Kind::Stay: c.OnTriggerStay(other); break;
                case Kind::Exit: c.OnTriggerExit(other); break;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string(hookName(true, static_cast<int>(kind))) + " of " + obj.path() +
                       " failed: " + e.what());
        }
    });
}

void ContactTracker::deliverCollision(Kind kind, const Touch& t, bool sideA) {
    Collider& self = sideA ? *t.a : *t.b;
    Collider& other = sideA ? *t.b : *t.a;
    Collision collision;
    collision.collider = &other;
    collision.thisCollider = &self;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.transform =
        collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    // Mirrored for each side: with A at 3 and B at 1 along x, A's listeners see 2 and B's see -2.
    collision.relativeVelocity = sideA ? t.velocityA - t.velocityB : t.velocityB - t.velocityA;
    if (kind == Kind::Enter) {
        collision.contacts.reserve(t.points.size());
        // The stored normal points towards A, so it is negated for B, and each side gets the point
        // on the other's surface.
        for (const TouchPoint& p : t.points)
            collision.contacts.push_back(ContactPoint{sideA ? p.onB : p.onA,
                                                      sideA ? p.normal : -p.normal, p.separation,
                                                      &self, &other});
    }
    forListeners(t, self, [&](Component& c, GameObject& obj) {
        try {
            if (kind == Kind::Enter)
                c.OnCollisionEnter(collision);
            else
                c.OnCollisionExit(collision);
        } catch (const std::exception& e) {
            Log::Error(std::string(hookName(false, static_cast<int>(kind))) + " of " + obj.path() +
                       " failed: " + e.what());
        }
    });
}

}  // namespace sj::physics
