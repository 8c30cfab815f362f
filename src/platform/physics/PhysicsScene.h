#pragma once
// Internal to the physics folder: the Bullet side of a PhysicsWorld. It keeps one record
// per collider and per body in the world, mirrors the scene into Bullet at the start of
// every step, steps Bullet, writes dynamic bodies back, and lists what touches what.
//
// How colliders map onto Bullet: a body is one Bullet rigid body whose compound shape holds
// its solid colliders; every other collider (static ones, trigger volumes, meshes) is a
// Bullet collision object of its own, placed each step from its transform or, for a body's
// trigger volume, from the body's pose of the step. A broadphase filter keeps out the pairs
// that can never report anything (two static colliders, two parts of one body, two solids
// without a dynamic body between them).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Touch.h"

namespace sj {
class Collider;
class GameObject;
class Rigidbody;
struct RaycastHit;
}  // namespace sj

namespace sj::physics {

struct ColliderRecord;
struct BodyRecord;

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void addBody(Rigidbody& body);
    void addCollider(Collider& collider);
    // Called by the components when they leave (disabled, deactivated, removed).
    static void leave(ColliderRecord& record);
    static void leave(BodyRecord& record);
    static Rigidbody* ownerOf(const ColliderRecord& record);
    // Reads a collider's fields at once instead of at the next step.
    static void refresh(ColliderRecord& record);

    // Mirrors the scene into Bullet, simulates `dt` seconds and writes the bodies back.
    void step(float dt);
    // This step's touches, sorted by key, without duplicates.
    void collectTouches(std::vector<Touch>& out) const;
    bool isLive(std::uint64_t serial) const { return bySerial_.count(serial) != 0; }

    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 unsigned layerMask, bool hitTriggers, RaycastHit& hit) const;

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g) { gravity_ = g; }

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    struct Bullet;

    void removeBody(BodyRecord& b);
    void removeCollider(ColliderRecord& c);
    BodyRecord* findOwner(const GameObject& obj) const;
    void applyBodySettings(BodyRecord& b, bool force);
    void updateMass(BodyRecord& b);
    void readBodyPose(BodyRecord& b);
    void applyBodyMotion(BodyRecord& b, float dt);
    void writeBack(BodyRecord& b);
    void syncCollider(ColliderRecord& c);
    void detach(ColliderRecord& c);
    void attach(ColliderRecord& c);
    void placeStandalone(ColliderRecord& c, const Vector3& pos, const Quaternion& rot);
    void rebuildCompound(BodyRecord& b);
    void rebuildDirtyCompounds();
    void addToWorld(BodyRecord& b);
    void removeFromWorld(BodyRecord& b);
    void newSerial(ColliderRecord& c);

    std::unique_ptr<Bullet> bullet_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::unordered_map<const GameObject*, BodyRecord*> bodyByObject_;
    std::unordered_map<std::uint64_t, ColliderRecord*> bySerial_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t bodiesRevision_ = 1;  // bumped when a body joins or leaves
    Vector3 gravity_{0, -9.81f, 0};
    bool inStep_ = false;
};

}  // namespace sj::physics
