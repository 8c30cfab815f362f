/*
 * Passes an agent's requests on to the NavigationWorld, which does the moving. OnEnable enrols the
 * agent, and OnDisable or the destructor takes it out. A null world_ means it is not enrolled, and
 * then Warp and SetDestination return false and ResetPath does nothing.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationWorld.h"

namespace sj {

void NavMeshAgent::Describe(ClassBuilder<NavMeshAgent>& c) {
    c.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .op("Stop", &NavMeshAgent::Stop)
        .op("Resume", &NavMeshAgent::Resume)
        .op("ResetPath", &NavMeshAgent::ResetPath);
}

// Covers an agent destroyed while still enrolled, which the world must not go on stepping.
NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->removeAgent(*this);
}

void NavMeshAgent::OnEnable() {
    if (NavigationWorld* world = NavigationWorld::currentOrNull()) {
        world->addAgent(*this);
    } else {
        Log::Error(gameObject().path() + ": a NavMeshAgent needs a NavigationWorld");
    }
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->removeAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!world_) {
        // Logged once per agent, so a script asking every frame does not flood the log.
        if (!warnedOffMesh_)
            Log::Error(gameObject().path() + ": SetDestination on an agent that is not enabled");
        warnedOffMesh_ = true;
        return false;
    }
    return world_->setDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    // The origin stands baseOffset above the mesh: with origin height 3 and offset 1, the answer
    // has height 2.
    return hasDestination_ ? destination_ : transform().position() - Vector3::up() * baseOffset;
}

bool NavMeshAgent::Warp(const Vector3& position) { return world_ && world_->warp(*this, position); }

void NavMeshAgent::ResetPath() {
    if (world_) world_->resetPath(*this);
}

}  // namespace sj
