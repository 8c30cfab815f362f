#include "platform/physics/PhysicsScene.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BuiltShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldPose.h"
#include "platform/physics/Rigidbody.h"

namespace sj::physics {
namespace {

// Solid contacts count while the shapes are this close: a resting body hovers around zero
// separation and would otherwise flicker in and out of contact.
constexpr float kContactSlop = 0.01f;
// A child collider's offset from its body is rewritten when it moved more than this.
constexpr float kOffsetTolerance = 1e-5f;
constexpr float kMinimumMass = 1e-6f;

btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform toBt(const Vector3& p, const Quaternion& q) { return btTransform(toBt(q), toBt(p)); }

bool near(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() <= kOffsetTolerance * kOffsetTolerance;
}
bool near(const Quaternion& a, const Quaternion& b) {
    return std::fabs(std::fabs(Quaternion::Dot(a, b)) - 1.0f) <= kOffsetTolerance;
}

unsigned layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace

// What every Bullet object of the scene points back to.
struct ObjectInfo {
    BodyRecord* body = nullptr;          // the body it moves with (for a body: itself)
    ColliderRecord* collider = nullptr;  // a single collider; null for a body's compound
    bool trigger = false;
    bool convex = false;  // every shape of it is convex (a body's compound always is)
    // A collider of its own: steps since its pose last changed (see SteppedWorld).
    int stillSteps = 0;
};

struct ColliderRecord {
    PhysicsScene* scene = nullptr;
    Collider* component = nullptr;
    std::uint64_t serial = 0;
    BodyRecord* owner = nullptr;
    bool trigger = false;
    bool stepped = false;   // has been through a step, so it may have pairs
    bool hasShape = false;  // `applied` is valid
    ScaledShape applied;
    std::unique_ptr<BuiltShape> shape;
    float bound = 0;  // bounding radius of the shape around its origin
    // A static collider, a trigger volume or a mesh: its own Bullet object.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    bool objectInWorld = false;
    Vector3 worldPos;
    Quaternion worldRot;
    // A body's solid collider: a child of the body's compound shape.
    bool inCompound = false;
    int childIndex = -1;
    // Offset from the owner body's pose (valid with an owner).
    Vector3 localPos;
    Quaternion localRot;
    // What the last sync read: the collider's transform and its parents up to the root with
    // their change counters, its scale, centre and the bodies of the scene as they were.
    // While all of these stand, only the shape's own fields can have changed.
    std::vector<std::pair<const Transform*, unsigned>> syncedChain;
    Vector3 syncedScale;
    Vector3 syncedCenter;
    std::uint64_t syncedBodies = 0;
};

struct BodyRecord {
    PhysicsScene* scene = nullptr;
    Rigidbody* component = nullptr;
    ObjectInfo info;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    std::vector<ColliderRecord*> solids;  // by child index of the compound
    bool compoundDirty = false;
    bool filteredWithSolids = false;       // what the broadphase filter last saw
    bool filteredDynamic = false;
    // Settings as given to Bullet.
    bool kinematic = false;
    float mass = 1;
    Vector3 gravity;
    Vector3 angularFactor{1, 1, 1};
    // The transform's pose as last read or written, to tell a teleport from a step.
    Vector3 seenPos;
    Quaternion seenRot;
    bool teleported = false;
    // The pose the body starts this step with (a target, or where it is).
    Vector3 stepPos;
    Quaternion stepRot;
    bool hasTarget = false;
    Vector3 stepVelocity;
    // The pose the step's collision pass saw (kept after the pose is written back).
    Vector3 startPos;
    Quaternion startRot;
};

namespace {

bool isDynamic(const BodyRecord* b) { return b && !b->kinematic; }

// Keeps out the pairs that could never report an event or push anything.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const ObjectInfo*>(
            static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b = static_cast<const ObjectInfo*>(
            static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (!a->body && !b->body) return false;
        if ((!a->collider && a->body->solids.empty()) || (!b->collider && b->body->solids.empty()))
            return false;
        if (a->trigger || b->trigger) return true;
        return isDynamic(a->body) || isDynamic(b->body);
    }
};

const ObjectInfo* infoOf(const btCollisionObject* o) {
    return static_cast<const ObjectInfo*>(o->getUserPointer());
}

// Trigger pairs need no contact points, only whether the shapes overlap. Between convex
// shapes that is a quick distance query, far cheaper than Bullet's contact generation
// (which works out the full penetration of a body standing deep inside a volume), so
// those pairs skip Bullet's narrow phase and are tested in collectTouches.
bool testedByUs(const btCollisionObject* o0, const btCollisionObject* o1) {
    const ObjectInfo* a = infoOf(o0);
    const ObjectInfo* b = infoOf(o1);
    return a && b && (a->trigger || b->trigger) && a->convex && b->convex;
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (testedByUs(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                   static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Radius of a sphere around the shape's origin that holds all of it.
float boundingRadius(const btCollisionShape* shape) {
    btVector3 centre;
    btScalar radius;
    shape->getBoundingSphere(centre, radius);
    return centre.length() + radius;
}

// Whether a point lies in a box or a ball (false for other shapes: not known cheaply).
bool holds(const btCollisionShape* shape, const btTransform& t, const btVector3& point) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 local = t.invXform(point).absolute();
            btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return local.x() <= half.x() && local.y() <= half.y() && local.z() <= half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
            return (point - t.getOrigin()).length2() <= r * r;
        }
        default:
            return false;
    }
}

// Whether two convex shapes overlap (touching counts). Most pairs are settled by their
// bounding spheres or by one shape's centre lying inside the other (a body deep in a
// volume); the rest by a distance query on the shapes without their margins (a capsule's
// core is its segment), with the margins added back.
bool overlap(const btCollisionShape* s0, float bound0, const btTransform& t0,
             const btCollisionShape* s1, float bound1, const btTransform& t1) {
    const btVector3 between = t1.getOrigin() - t0.getOrigin();
    if (between.length2() > (bound0 + bound1) * (bound0 + bound1)) return false;
    if (holds(s0, t0, t1.getOrigin()) || holds(s1, t1, t0.getOrigin())) return true;
    auto* c0 = static_cast<const btConvexShape*>(s0);
    auto* c1 = static_cast<const btConvexShape*>(s1);
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(c0, t0, c1, t1, between, r))
        return r.distance <= c0->getMargin() + c1->getMargin();
    return r.status == btGjkEpaSolver2::sResults::Penetrating;
}

ColliderRecord* colliderOf(const btCollisionObject* o, int childIndex) {
    auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (!info->body) return nullptr;
    const auto& solids = info->body->solids;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size()) return solids[childIndex];
    return solids.size() == 1 ? solids.front() : nullptr;
}

// Steps a collider of its own stays among the broadphase's moving objects after it last
// moved. People move in the frame's Update, and a frame can hold two fixed steps: one
// still step must not send them to the resting tree, since coming back from it costs a
// fresh insertion.
constexpr int kStepsBeforeRest = 25;

// Bullet re-reads the bounds of every object at every step and hands them to the
// broadphase, which then keeps every one of them in its tree of moving objects. Here a
// collider of its own gives its bounds only while it moves (and a little after), so the
// still ones settle in the broadphase's tree of resting objects, which costs nothing per
// step; bodies are updated as before.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            auto* info = static_cast<ObjectInfo*>(o->getUserPointer());
            if (info && info->collider) {
                if (info->stillSteps >= kStepsBeforeRest) continue;
                ++info->stillSteps;
            }
            updateSingleAabb(o);
        }
    }
};

bool chainUnchanged(const std::vector<std::pair<const Transform*, unsigned>>& chain, const Transform& t) {
    size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i)
        if (i >= chain.size() || chain[i].first != p || chain[i].second != p->version()) return false;
    return i == chain.size();
}

}  // namespace

struct PhysicsScene::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    // Shapes replaced while a compound may still point at them, freed once compounds are rebuilt.
    std::vector<std::unique_ptr<BuiltShape>> retired;

    Bullet() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // A moving object's room in the broadphase reaches half its size ahead in the way it
        // goes, so a walker finds its new neighbours every few frames, not at every step.
        // Only which pairs are looked at changes: every touch is still tested exactly.
        broadphase.setVelocityPrediction(1.0f);
        dispatcher.setNearCallback(&nearCallback);
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own gravity
    }
    void clean(btCollisionObject* o) {
        if (btBroadphaseProxy* proxy = o->getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    }
};

PhysicsScene::PhysicsScene() : bullet_(std::make_unique<Bullet>()) {}

PhysicsScene::~PhysicsScene() {
    for (auto& c : colliders_) {
        if (c->objectInWorld) bullet_->world.removeCollisionObject(c->object.get());
        c->component->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        removeFromWorld(*b);
        b->component->record_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

// ---- joining and leaving -------------------------------------------------------------

void PhysicsScene::addBody(Rigidbody& r) {
    if (r.record_) return;
    GameObject& obj = r.gameObject();
    if (bodyByObject_.count(&obj)) {
        Log::Error("Rigidbody on " + obj.path() + ": the object already has a body; this one is ignored");
        return;
    }
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& b = *rec;
    b.scene = this;
    b.component = &r;
    b.info.body = &b;
    b.info.convex = true;
    b.compound = std::make_unique<btCompoundShape>(true, 0);
    b.body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, nullptr, b.compound.get(), btVector3(0, 0, 0)));
    b.body->setUserPointer(&b.info);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // No sleeping: every pair is looked at in every step, so stays never pause.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.body->setDamping(0, 0);
    b.seenPos = b.stepPos = obj.transform().position();
    b.seenRot = b.stepRot = obj.transform().rotation();
    b.body->setCenterOfMassTransform(toBt(b.seenPos, b.seenRot));
    b.kinematic = !r.isKinematic;  // forces every setting through below
    applyBodySettings(b, true);
    r.record_ = &b;
    bodyByObject_[&obj] = &b;
    bodies_.push_back(std::move(rec));
    ++bodiesRevision_;
    addToWorld(b);
    // Colliders already in the world on this object or below may belong to the new body.
    for (Collider* c : obj.GetComponentsInChildren<Collider>(true))
        if (c->record_) syncCollider(*c->record_);
    rebuildDirtyCompounds();
}

void PhysicsScene::addCollider(Collider& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->scene = this;
    rec->component = &c;
    rec->info.collider = rec.get();
    newSerial(*rec);
    c.record_ = rec.get();
    ColliderRecord& r = *rec;
    colliders_.push_back(std::move(rec));
    syncCollider(r);
    rebuildDirtyCompounds();
}

void PhysicsScene::leave(ColliderRecord& record) { record.scene->removeCollider(record); }
void PhysicsScene::leave(BodyRecord& record) { record.scene->removeBody(record); }

Rigidbody* PhysicsScene::ownerOf(const ColliderRecord& record) {
    return record.owner ? record.owner->component : nullptr;
}

void PhysicsScene::refresh(ColliderRecord& record) {
    record.scene->syncCollider(record);
    record.scene->rebuildDirtyCompounds();
}

void PhysicsScene::removeCollider(ColliderRecord& c) {
    BodyRecord* owner = c.inCompound ? c.owner : nullptr;
    detach(c);
    // The compound must drop this collider's shape before the shape goes.
    if (owner) rebuildCompound(*owner);
    bySerial_.erase(c.serial);
    c.component->record_ = nullptr;
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    colliders_.erase(it);
    bullet_->retired.clear();
}

void PhysicsScene::removeBody(BodyRecord& b) {
    bodyByObject_.erase(&b.component->gameObject());
    ++bodiesRevision_;
    // Its colliders become static, or join a body further up.
    for (auto& c : colliders_)
        if (c->owner == &b) syncCollider(*c);
    removeFromWorld(b);
    b.component->record_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == &b; });
    bodies_.erase(it);
    rebuildDirtyCompounds();
}

void PhysicsScene::newSerial(ColliderRecord& c) {
    if (c.serial) bySerial_.erase(c.serial);
    c.serial = nextSerial_++;
    bySerial_[c.serial] = &c;
}

void PhysicsScene::addToWorld(BodyRecord& b) {
    if (b.inWorld) return;
    b.filteredWithSolids = !b.solids.empty();
    b.filteredDynamic = !b.kinematic;
    bullet_->world.addRigidBody(b.body.get(), 1, -1);
    b.inWorld = true;
}

void PhysicsScene::removeFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    bullet_->world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

BodyRecord* PhysicsScene::findOwner(const GameObject& obj) const {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        auto it = bodyByObject_.find(&t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// ---- bodies ----------------------------------------------------------------------------

void PhysicsScene::updateMass(BodyRecord& b) {
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body.updateInertiaTensor();
}

void PhysicsScene::applyBodySettings(BodyRecord& b, bool force) {
    const Rigidbody& r = *b.component;
    const bool kinematic = r.isKinematic;
    const float mass = std::max(kMinimumMass, r.mass);
    const bool kindChanged = kinematic != b.kinematic;
    if (force || kindChanged || mass != b.mass) {
        b.kinematic = kinematic;
        b.mass = mass;
        updateMass(b);
    }
    Vector3 g = r.useGravity && !kinematic ? gravity_ : Vector3::zero();
    if (force || !(g == b.gravity)) {
        b.gravity = g;
        b.body->setGravity(toBt(g));
    }
    Vector3 af{r.freezeRotationX ? 0.0f : 1.0f, r.freezeRotationY ? 0.0f : 1.0f,
               r.freezeRotationZ ? 0.0f : 1.0f};
    if (force || !(af == b.angularFactor)) {
        b.angularFactor = af;
        b.body->setAngularFactor(toBt(af));
    }
    // The broadphase filter looked at the old kind: let it look again.
    if (b.inWorld && b.filteredDynamic != !b.kinematic) {
        removeFromWorld(b);
        addToWorld(b);
    }
}

void PhysicsScene::readBodyPose(BodyRecord& b) {
    const WorldPose pose = WorldPose::of(b.component->transform());
    Vector3 pos = pose.position;
    Quaternion rot = pose.rotation;
    b.teleported = !(pos == b.seenPos && rot == b.seenRot);
    b.seenPos = pos;
    b.seenRot = rot;
    const Rigidbody& r = *b.component;
    b.hasTarget = r.targetPosition_ || r.targetRotation_;
    b.stepPos = r.targetPosition_.value_or(pos);
    b.stepRot = r.targetRotation_.value_or(rot);
}

void PhysicsScene::applyBodyMotion(BodyRecord& b, float dt) {
    Rigidbody& r = *b.component;
    btRigidBody& body = *b.body;
    b.startPos = b.stepPos;
    b.startRot = b.stepRot;
    if (b.kinematic) {
        // Bullet derives a kinematic body's velocity from its last pose to this one.
        if (b.teleported) {
            btTransform seen = toBt(b.seenPos, b.seenRot);
            body.setInterpolationWorldTransform(seen);
            body.setWorldTransform(seen);
        }
        if (b.hasTarget) body.setWorldTransform(toBt(b.stepPos, b.stepRot));
        b.stepVelocity = (b.stepPos - b.seenPos) / dt;
    } else {
        if (b.teleported || b.hasTarget) body.setCenterOfMassTransform(toBt(b.stepPos, b.stepRot));
        Vector3 v = r.velocity_ + (r.force_ * dt + r.impulse_) / b.mass + r.acceleration_ * dt +
                    r.velocityChange_;
        v *= 1.0f / (1.0f + std::max(0.0f, r.drag) * dt);
        Vector3 w = r.angularVelocity_ * (1.0f / (1.0f + std::max(0.0f, r.angularDrag) * dt));
        w = Vector3::Scale(w, b.angularFactor);
        body.setLinearVelocity(toBt(v));
        body.setAngularVelocity(toBt(w));
        b.stepVelocity = v;
    }
    r.force_ = r.acceleration_ = r.impulse_ = r.velocityChange_ = Vector3::zero();
}

void PhysicsScene::writeBack(BodyRecord& b) {
    Rigidbody& r = *b.component;
    Transform& t = r.transform();
    bool moved = false;
    if (!b.kinematic) {
        const btTransform& x = b.body->getWorldTransform();
        t.setPosition(fromBt(x.getOrigin()));
        t.setRotation(fromBt(x.getRotation()));
        r.velocity_ = fromBt(b.body->getLinearVelocity());
        r.angularVelocity_ = fromBt(b.body->getAngularVelocity());
        moved = true;
    } else {
        if (b.hasTarget) {
            t.setPosition(b.stepPos);
            t.setRotation(b.stepRot);
            moved = true;
        }
        r.velocity_ = b.stepVelocity;
        r.angularVelocity_ = fromBt(b.body->getAngularVelocity());
    }
    if (moved) {
        // Read back what the transform holds, so that the next step sees no teleport.
        b.seenPos = t.position();
        b.seenRot = t.rotation();
    }
    b.stepPos = b.seenPos;
    b.stepRot = b.seenRot;
    b.hasTarget = false;
    r.targetPosition_.reset();
    r.targetRotation_.reset();
}

// ---- colliders -------------------------------------------------------------------------

void PhysicsScene::syncCollider(ColliderRecord& c) {
    Collider& comp = *c.component;
    const Transform& t = comp.transform();
    const ColliderShape desc = comp.shape();
    if (c.hasShape && c.syncedBodies == bodiesRevision_ && c.syncedCenter == comp.center &&
        comp.isTrigger == c.trigger && chainUnchanged(c.syncedChain, t) && scaleShape(desc, c.syncedScale) == c.applied) {
        // Nothing of its own changed: it stays where it was, unless a body carries it.
        if (c.objectInWorld && c.owner)
            placeStandalone(c, c.owner->stepPos + c.owner->stepRot * c.localPos, c.owner->stepRot * c.localRot);
        return;
    }
    // The same objects above it and the same bodies in the scene: the same owner.
    bool sameTree = c.hasShape && c.syncedBodies == bodiesRevision_;
    size_t depth = 0;
    for (const Transform* p = &t; p && sameTree; p = p->parent(), ++depth)
        sameTree = depth < c.syncedChain.size() && c.syncedChain[depth].first == p;
    sameTree = sameTree && depth == c.syncedChain.size();
    c.syncedChain.clear();
    for (const Transform* p = &t; p; p = p->parent()) c.syncedChain.emplace_back(p, p->version());
    const WorldPose pose = WorldPose::of(t);
    c.syncedScale = pose.scale;
    c.syncedCenter = comp.center;
    c.syncedBodies = bodiesRevision_;
    BodyRecord* owner = desc.kind == ColliderShape::Kind::Mesh ? nullptr
                        : sameTree                            ? c.owner
                                                              : findOwner(comp.gameObject());
    const ScaledShape scaled = scaleShape(desc, pose.scale);
    const bool trigger = comp.isTrigger;
    const bool reshape = !c.hasShape || !(scaled == c.applied);
    const bool retrigger = c.hasShape && trigger != c.trigger;

    // Where the collider sits relative to its body.
    Vector3 localPos;
    Quaternion localRot;
    if (owner) {
        if (&owner->component->gameObject() == &comp.gameObject()) {
            localPos = Vector3::Scale(pose.scale, comp.center);
        } else {
            Quaternion inv = Quaternion::Inverse(owner->seenRot);
            localPos = inv * (pose.transformPoint(comp.center) - owner->seenPos);
            localRot = inv * pose.rotation;
        }
    }

    if (reshape || retrigger || owner != c.owner) {
        detach(c);
        // A collider switched between solid and trigger starts over: its old pairs end
        // without an exit. (Set up right after being added, it has no pairs yet.)
        if (retrigger && c.stepped) newSerial(c);
        if (reshape) {
            if (c.shape) bullet_->retired.push_back(std::move(c.shape));
            std::string error;
            c.shape = BuiltShape::build(scaled, desc, error);
            if (c.shape) c.bound = boundingRadius(c.shape->get());
            if (!error.empty()) Log::Error("Collider on " + comp.gameObject().path() + ": " + error);
            c.applied = scaled;
            c.hasShape = true;
        }
        c.owner = owner;
        c.trigger = trigger;
        c.localPos = localPos;
        c.localRot = localRot;
        attach(c);
    } else if (c.inCompound) {
        if (!near(localPos, c.localPos) || !near(localRot, c.localRot)) {
            c.localPos = localPos;
            c.localRot = localRot;
            if (!c.owner->compoundDirty)
                c.owner->compound->updateChildTransform(c.childIndex, toBt(localPos, localRot), true);
        }
    } else {
        c.localPos = localPos;
        c.localRot = localRot;
    }

    if (c.objectInWorld) {
        if (c.owner)
            placeStandalone(c, c.owner->stepPos + c.owner->stepRot * c.localPos,
                            c.owner->stepRot * c.localRot);
        else
            placeStandalone(c, pose.transformPoint(comp.center), pose.rotation);
    }
}

void PhysicsScene::placeStandalone(ColliderRecord& c, const Vector3& pos, const Quaternion& rot) {
    if (pos == c.worldPos && rot == c.worldRot) return;
    c.worldPos = pos;
    c.worldRot = rot;
    c.object->setWorldTransform(toBt(pos, rot));
    // In a step the world refreshes the bounds; outside one nobody else refreshes the
    // bounds that ray casts use.
    if (inStep_)
        c.info.stillSteps = 0;
    else
        bullet_->world.updateSingleAabb(c.object.get());
}

void PhysicsScene::detach(ColliderRecord& c) {
    if (c.inCompound) {
        auto& solids = c.owner->solids;
        solids.erase(std::remove(solids.begin(), solids.end(), &c), solids.end());
        c.owner->compoundDirty = true;
        c.inCompound = false;
        c.childIndex = -1;
    }
    if (c.objectInWorld) {
        bullet_->world.removeCollisionObject(c.object.get());
        c.objectInWorld = false;
    }
}

void PhysicsScene::attach(ColliderRecord& c) {
    if (!c.shape) return;  // nothing to collide with (an empty or refused mesh)
    if (c.owner && !c.trigger) {
        c.owner->solids.push_back(&c);
        c.owner->compoundDirty = true;
        c.inCompound = true;
        return;
    }
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape->get());
    int flags = c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    c.info.body = c.owner;
    c.info.trigger = c.trigger;
    c.info.convex = c.shape->get()->isConvex();
    o.setUserPointer(&c.info);
    o.forceActivationState(DISABLE_DEACTIVATION);
    const Transform& t = c.component->transform();
    if (c.owner) {
        c.worldPos = c.owner->stepPos + c.owner->stepRot * c.localPos;
        c.worldRot = c.owner->stepRot * c.localRot;
    } else {
        c.worldPos = t.TransformPoint(c.component->center);
        c.worldRot = t.rotation();
    }
    o.setWorldTransform(toBt(c.worldPos, c.worldRot));
    bullet_->world.addCollisionObject(&o, 1, -1);
    c.objectInWorld = true;
}

void PhysicsScene::rebuildCompound(BodyRecord& b) {
    auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord& s = *b.solids[i];
        s.childIndex = static_cast<int>(i);
        fresh->addChildShape(toBt(s.localPos, s.localRot), s.shape->get());
    }
    b.body->setCollisionShape(fresh.get());
    b.compound = std::move(fresh);
    b.compoundDirty = false;
    updateMass(b);
    if (!b.inWorld) return;
    if (b.filteredWithSolids != !b.solids.empty()) {
        // The broadphase filter looked at an empty body: let it look again.
        removeFromWorld(b);
        addToWorld(b);
    } else {
        // Pairs cache per-child state of the old compound.
        bullet_->clean(b.body.get());
    }
    if (!inStep_) bullet_->world.updateSingleAabb(b.body.get());
}

void PhysicsScene::rebuildDirtyCompounds() {
    for (auto& b : bodies_)
        if (b->compoundDirty) rebuildCompound(*b);
    bullet_->retired.clear();
}

// ---- the step --------------------------------------------------------------------------

void PhysicsScene::step(float dt) {
    inStep_ = true;
    for (auto& b : bodies_) applyBodySettings(*b, false);
    for (auto& b : bodies_) readBodyPose(*b);
    for (auto& c : colliders_) syncCollider(*c);
    rebuildDirtyCompounds();
    for (auto& b : bodies_) applyBodyMotion(*b, dt);
    bullet_->world.stepSimulation(dt, 0, dt);
    for (auto& b : bodies_) writeBack(*b);
    for (auto& c : colliders_) c->stepped = true;
    inStep_ = false;
}

void PhysicsScene::collectTouches(std::vector<Touch>& out) const {
    out.clear();
    auto newTouch = [&](ColliderRecord* a, ColliderRecord* b, bool trigger) -> Touch& {
        Touch& t = out.emplace_back();
        t.first = a->serial;
        t.second = b->serial;
        t.a = a->component;
        t.b = b->component;
        t.velocityA = a->owner ? a->owner->stepVelocity : Vector3::zero();
        t.velocityB = b->owner ? b->owner->stepVelocity : Vector3::zero();
        t.trigger = trigger;
        return t;
    };

    // Contacts, and trigger pairs with a mesh, from Bullet's contact points.
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        Touch* touch = nullptr;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderRecord* c0 = colliderOf(m->getBody0(), p.m_index0);
            ColliderRecord* c1 = colliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (p.getDistance() > (trigger ? 0.0f : kContactSlop)) continue;
            const bool swap = c1->serial < c0->serial;
            ColliderRecord* a = swap ? c1 : c0;
            ColliderRecord* b = swap ? c0 : c1;
            if (!touch || touch->first != a->serial || touch->second != b->serial)
                touch = &newTouch(a, b, trigger);
            if (trigger) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 onA = fromBt(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            Vector3 onB = fromBt(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            Vector3 normal = fromBt(p.m_normalWorldOnB);
            touch->points.push_back(TouchPoint{onA, onB, swap ? -normal : normal, p.getDistance()});
        }
    }

    // Trigger pairs between convex shapes, at the poses the step's collision pass used.
    auto forParts = [](const btCollisionObject* o, auto&& fn) {
        const ObjectInfo* info = infoOf(o);
        if (info->collider) {
            fn(info->collider, o->getWorldTransform());
            return;
        }
        const BodyRecord& b = *info->body;
        const btTransform pose = toBt(b.startPos, b.startRot);
        for (ColliderRecord* s : b.solids) fn(s, pose * toBt(s->localPos, s->localRot));
    };
    const btBroadphasePairArray& pairs =
        bullet_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!testedByUs(o0, o1)) continue;
        forParts(o0, [&](ColliderRecord* c0, const btTransform& t0) {
            forParts(o1, [&](ColliderRecord* c1, const btTransform& t1) {
                if (!overlap(c0->shape->get(), c0->bound, t0, c1->shape->get(), c1->bound, t1)) return;
                if (c0->serial < c1->serial)
                    newTouch(c0, c1, true);
                else
                    newTouch(c1, c0, true);
            });
        });
    }

    std::sort(out.begin(), out.end(), [](const Touch& x, const Touch& y) { return x.keyBefore(y); });
    // One pair may come from several manifolds: merge them.
    size_t w = 0;
    for (size_t r = 0; r < out.size(); ++r) {
        if (w > 0 && out[w - 1].sameKey(out[r])) {
            auto& pts = out[w - 1].points;
            pts.insert(pts.end(), out[r].points.begin(), out[r].points.end());
        } else {
            if (w != r) out[w] = std::move(out[r]);
            ++w;
        }
    }
    out.resize(w);
}

// ---- ray casts -------------------------------------------------------------------------

namespace {

struct RayFilter : btCollisionWorld::RayResultCallback {
    unsigned mask;
    bool triggers;
    ColliderRecord* best = nullptr;
    btVector3 normal{0, 0, 0};

    RayFilter(unsigned layerMask, bool hitTriggers) : mask(layerMask), triggers(hitTriggers) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool accepts(const ColliderRecord& c) const {
        if (c.trigger && !triggers) return false;
        return mask == 0xFFFFFFFFu || (mask & layerBit(c.component->gameObject().layer)) != 0;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* info = static_cast<const ObjectInfo*>(
            static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (!info) return false;
        if (info->collider) return accepts(*info->collider);
        return info->body && !info->body->solids.empty();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = colliderOf(r.m_collisionObject, child);
        if (!c || !accepts(*c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = r.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsScene::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           unsigned layerMask, bool hitTriggers, RaycastHit& hit) const {
    const float length = direction.magnitude();
    if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    const Vector3 dir = direction / length;
    // An endless ray ends where nothing can be any more: past the bounds of everything.
    btVector3 lo, hi;
    bullet_->broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 o = toBt(origin);
    btVector3 extent(std::max(std::fabs(lo.x() - o.x()), std::fabs(hi.x() - o.x())),
                     std::max(std::fabs(lo.y() - o.y()), std::fabs(hi.y() - o.y())),
                     std::max(std::fabs(lo.z() - o.z()), std::fabs(hi.z() - o.z())));
    const float reach = std::min(maxDistance, extent.length() + 1.0f);
    const btVector3 to = toBt(origin + dir * reach);
    RayFilter cb(layerMask, hitTriggers);
    bullet_->world.rayTest(o, to, cb);
    if (!cb.best) return false;
    const float distance = cb.m_closestHitFraction * reach;
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = fromBt(cb.normal).normalized();
    hit.collider = cb.best->component;
    hit.rigidbody = ownerOf(*cb.best);
    hit.gameObject = &hit.collider->gameObject();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
    return true;
}

}  // namespace sj::physics
