#include "people/NpcController.h"

#include "people/PersonPose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace sj {
namespace {

// How far from the level's origin a scared person aims, and how near that spot the mesh
// must come for the flight to start.
constexpr float kFlightReach = 110;
constexpr float kFlightSnap = 20;
constexpr float kPatrolAgainAfter = 5;
constexpr float kStopAfter = 4;

}  // namespace

void NpcController::Describe(ClassBuilder<NpcController>& c) {
    c.field("rb", &NpcController::rb)
        .field("agent", &NpcController::agent)
        .field("anim", &NpcController::anim)
        .field("anims", &NpcController::anims)
        .field("isDangerAround", &NpcController::isDangerAround)
        .field("isDied", &NpcController::isDied)
        .field("patrolling", &NpcController::patrolling)
        .field("RandomPath", &NpcController::RandomPath)
        .field("WayPoint", &NpcController::WayPoint)
        .field("path", &NpcController::path)
        .field("old_path", &NpcController::old_path)
        .field("distance", &NpcController::distance)
        .field("radius", &NpcController::radius)
        .op("StartPatrolling", &NpcController::StartPatrolling)
        .op("stop", &NpcController::stop)
        .check(&NpcController::checkRoute);
}

std::string NpcController::checkRoute(const NpcController& npc) {
    if (npc.WayPoint.empty()) return "WayPoint: a route needs at least one waypoint";
    if (npc.RandomPath && npc.WayPoint.size() < 2)
        return "WayPoint: a route drawn at random (RandomPath) needs at least two waypoints";
    return "";
}

void NpcController::Awake() {
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animation>();
    anims = GetComponent<Animator>();
    path = Random::Range(0, routeLength());  // every waypoint may come first
    old_path = path;
}

void NpcController::Start() { StartPatrolling(); }

void NpcController::Update() {
    if (isDied && agent) agent->SetEnabled(false);
}

bool NpcController::ready() const { return agent && enabled() && agent->isOnNavMesh(); }

void NpcController::StartPatrolling() {
    if (!ready()) return;
    if (!patrolling) {
        people::setPose(anims, true, false, false);
        return;
    }
    const int count = routeLength();
    if (RandomPath && count >= 2) {
        // The draw never reaches the last waypoint; a repeat of the last choice moves one
        // down (or up from the first), so a route of two alternates.
        const int b = Random::Range(0, count - 1);
        const int choice = b != old_path ? b : (b == 0 ? 1 : b - 1);
        path = choice;
        old_path = choice;
    }
    if (path < 0 || path >= count || !WayPoint[static_cast<size_t>(path)]) return;
    const Vector3 goal = WayPoint[static_cast<size_t>(path)]->transform().position();
    agent->SetDestination(goal);
    people::faceTowards(transform(), goal);
    if (anims) {
        anims->SetBool("run", false);
        anims->SetBool("walk", true);
    }
}

void NpcController::RunScared(ScaryDirection direction) {
    const Transform& t = transform();
    bool known = true;
    Vector3 axis;
    switch (direction) {
    case ScaryDirection::Forward: axis = t.forward(); break;
    case ScaryDirection::Backward: axis = -t.forward(); break;
    case ScaryDirection::Right: axis = t.right(); break;
    case ScaryDirection::Left: axis = -t.right(); break;
    default: known = false; break;
    }
    NavMeshHit hit;
    // Measured from the level's origin, not from the person: every person fleeing along
    // the same axis heads for the same far spot of the level.
    if (known && NavMesh::SamplePosition(axis * kFlightReach, hit, kFlightSnap, NavMesh::AllAreas)) {
        if (agent) {
            agent->SetDestination(hit.position);
            if (agent->isStopped) agent->Resume();
        }
        if (patrolling) {
            if (direction != ScaryDirection::Forward && !RandomPath)
                path = Random::Range(0, routeLength() - 1);
            Invoke("StartPatrolling", kPatrolAgainAfter);
        } else {
            Invoke("stop", kStopAfter);
        }
    }
    people::setPose(anims, false, false, true);
}

void NpcController::stop() {
    if (!ready()) return;
    agent->Stop();
    people::setPose(anims, true, false, false);
}

}  // namespace sj
