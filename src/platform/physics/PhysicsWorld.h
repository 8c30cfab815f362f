#pragma once
// The physics of one engine: bodies, colliders, trigger volumes, contacts and ray casts, on
// Bullet. Create one beside the engine (`PhysicsWorld physics(engine);`); it registers as an
// engine service and runs in every fixed step of 0.02 s, after FixedUpdate of all
// components. Either may be destroyed first. Colliders and bodies enabled before the world
// existed join it when it is created. Everything is deterministic: the same scene and the
// same inputs give the same poses and events, whatever the frame rate.
//
// One physics step:
//   1. Read the scene: every collider's centre, sizes, trigger flag and owner body, every
//      body's fields, transforms moved by scripts (teleports), position targets and forces.
//   2. Simulate 0.02 s; dynamic bodies write their pose back to their transforms, kinematic
//      bodies with a target move their transforms there.
//   3. Deliver the events of the step: first every exit, then every enter, then a stay for
//      every trigger overlap (also one that began in this step), each group in a fixed
//      order (by when the colliders joined the world). The events describe the poses the
//      step started from, targets and teleports included, so a move by a target is seen at
//      once, while motion from velocity (a fall) shows in the next step's events.
//
// Which pairs report: a trigger event needs a trigger volume and at least one of the two
// colliders on a Rigidbody (trigger volumes see other triggers too); a contact needs two
// solid colliders of which at least one is on a dynamic body. Colliders of the same body
// never meet. Overlap means the shapes really intersect (not just their bounding boxes);
// solid contacts count within 0.01 of touching, so resting bodies do not flicker. Box
// edges are rounded by Bullet's collision margin of 0.04.
//
// Who is told: OnTriggerEnter/Stay/Exit(other) and OnCollisionEnter/Exit(collision) go to
// every component of each collider's object, and also to every component of the collider's
// Rigidbody object when the collider sits on a child of it. Disabled components are told
// too (so a script can re-enable itself on contact); components being removed are not.
//
// Deactivation, removal, re-tagging and trigger switching:
//   - A collider whose component is disabled, or whose object (or body's object) is
//     deactivated, leaves the world at once; its pairs are forgotten without an exit on
//     either side. Enabled again while still overlapping, it gets a new enter.
//   - A removed object's colliders leave the same way, before removal; nothing is ever sent
//     to a removed component.
//   - Nothing about tags is remembered: a script reads the tag when its callback runs, so a
//     re-tagged object shows its new tag in the next stay, and re-tagging sends no exit or
//     enter.
//   - Switching `isTrigger` forgets the collider's pairs without an exit; from the next
//     step it meets things as what it has become (an enemy's attack zone turned solid gets
//     contacts, no more trigger events). Set right after adding the collider, before its
//     first step, it simply counts from the start.
//   - Changing a collider's centre or size keeps its pairs: from the next step it reports
//     exits from what it no longer touches and enters for what it now touches.
// Events of a step are gathered before any is delivered; a callback that disables or
// removes a collider cancels the undelivered events of its pairs in that step.
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace sj {

class Engine;
class Collider;
class Rigidbody;

namespace physics {
class PhysicsScene;
class ContactTracker;
}  // namespace physics

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The most recently created world still alive, or null.
    static PhysicsWorld* current();
    // The world of that engine, or null.
    static PhysicsWorld* forEngine(const Engine& engine);

    Vector3 gravity() const;
    void setGravity(const Vector3& g);

    bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, unsigned layerMask, bool hitTriggers);

    void fixedStep(float dt) override;

    // For colliders and bodies joining and leaving.
    void add(Collider& c);
    void add(Rigidbody& b);

private:
    void adoptExisting();

    Ref<Engine> engine_;
    std::unique_ptr<physics::PhysicsScene> scene_;
    std::unique_ptr<physics::ContactTracker> contacts_;
};

}  // namespace sj
