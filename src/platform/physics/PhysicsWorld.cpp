/*
 * Ties an engine's fixed step to the Bullet scene and to the tracker that delivers contact events.
 * Live worlds sit in one shared list, newest last, through which a component finds the world of
 * its engine. The tracker calls back into the scene to ask whether a collider's serial is still
 * live, so the scene must outlive it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace sj {
namespace {

std::vector<PhysicsWorld*>& worlds() {
    static std::vector<PhysicsWorld*> list;
    return list;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), scene_(std::make_unique<physics::PhysicsScene>()) {
    physics::PhysicsScene* scene = scene_.get();
    contacts_ = std::make_unique<physics::ContactTracker>(
        [scene](std::uint64_t serial) { return scene->isLive(serial); });
    worlds().push_back(this);
    engine.addSystem(this);
    adoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    auto& list = worlds();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // engine_ reads null once the engine is gone, so a world that outlives its engine skips the
    // unregistering.
    if (Engine* e = engine_.get()) e->removeSystem(this);
    contacts_.reset();
    scene_.reset();  // lets go of every collider and body
}

PhysicsWorld* PhysicsWorld::current() { return worlds().empty() ? nullptr : worlds().back(); }

PhysicsWorld* PhysicsWorld::forEngine(const Engine& engine) {
    auto& list = worlds();
    // Searched from the newest end: if two worlds share an engine, the later one wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->engine_.get() == &engine) return *it;
    return nullptr;
}

void PhysicsWorld::adoptExisting() {
    Engine* e = engine_.get();
    // Bodies join in a full pass of their own, so every active body is known before the first
    // collider arrives. The walk order also fixes the order in which colliders join, and with it
    // the order of events.
    for (GameObject* root : e->roots())
        for (Rigidbody* b : root->GetComponentsInChildren<Rigidbody>())
            if (b->isActiveAndEnabled()) scene_->addBody(*b);
    for (GameObject* root : e->roots())
        for (Collider* c : root->GetComponentsInChildren<Collider>())
            if (c->isActiveAndEnabled()) scene_->addCollider(*c);
}

Vector3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::setGravity(const Vector3& g) { scene_->setGravity(g); }

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, unsigned layerMask, bool hitTriggers) {
    return scene_->raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

void PhysicsWorld::fixedStep(float dt) {
    scene_->step(dt);
    // Fills the tracker's own list in place; update() works from that list and so has to come
    // second.
    scene_->collectTouches(contacts_->current());
    contacts_->update();
}

void PhysicsWorld::add(Collider& c) { scene_->addCollider(c); }
void PhysicsWorld::add(Rigidbody& b) { scene_->addBody(b); }

}  // namespace sj
