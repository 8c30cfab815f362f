#include <DetourCommon.h>

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorldImpl.h"

namespace sj {
namespace {

constexpr int kFirstCapacity = 64;
constexpr float kMovedByHandSqr = 1e-8f;
constexpr int kMaxStraightPath = 32;
// Detour keeps a crowd-wide largest radius for its neighbour grid; agents at least this
// big never make it regrow.
constexpr float kMinCrowdRadius = 1.0f;

// Attention. An agent stepped cheaply wakes within kWakeDistance of the player or when it
// comes into the main camera's view; one stepped in full goes back to sleep only past
// kSleepDistance and out of a slightly wider view, so none flickers between the two. The
// view is taken generously (a cone wider than the screen, reaching past the far fog).
constexpr float kWakeDistance = 40.0f;
constexpr float kSleepDistance = 48.0f;
constexpr float kWakeViewDistance = 260.0f;
constexpr float kSleepViewDistance = 290.0f;
constexpr float kWakeViewCosine = 0.34f;   // 70 degrees off the camera's forward
constexpr float kSleepViewCosine = 0.17f;  // 80 degrees
// A sleeping agent works out its remaining distance on one frame in this many.
constexpr unsigned kSleepingDistanceFrames = 4;
constexpr double kWatcherSearchSeconds = 1.0;

Vector3 toVector(const float* v) { return {v[0], v[1], v[2]}; }

void placementExtents(const NavMeshAgent& a, float* half) {
    half[0] = half[2] = std::max(0.5f, 2.0f * a.radius);
    half[1] = std::max(1.0f, a.height);
}

// Medium-quality velocity sampling: people and animals dodge each other well enough, and
// a hundred of them cost well under a millisecond a frame.
void setAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &p);
}

}  // namespace

NavigationWorld::Impl::Impl() = default;

NavigationWorld::Impl::~Impl() { dtFreeCrowd(crowd); }

dtCrowdAgentParams NavigationWorld::Impl::paramsFor(const NavMeshAgent& a, bool crowded) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    // Stopped: brake to a halt. Otherwise never faster than lets it brake to rest at the
    // stopping distance, which is how it comes to stop there.
    float top = a.isStopped ? 0.0f : std::max(0.0f, a.speed);
    if (a.hasDestination_ && std::isfinite(a.remaining_)) {
        const float left = std::max(0.0f, a.remaining_ - std::max(0.0f, a.stoppingDistance));
        top = std::min(top, std::sqrt(2.0f * p.maxAcceleration * left));
    }
    p.maxSpeed = top;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    // Velocity sampling only where there is someone to avoid: alone, an agent takes the
    // exact velocity its path asks for and so arrives cleanly instead of creeping in.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO | (crowded ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    if (!a.near_) {
        // Far and out of view: it follows its path's corners and nothing else. It still
        // stands in the grid, so agents that are watched keep avoiding it.
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
        p.collisionQueryRange = p.radius * 2.0f;
    }
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

bool NavigationWorld::Impl::makeRoom(float radius) {
    if (crowd && placed < capacity && radius <= crowdRadius) return true;
    int newCapacity = std::max(capacity, kFirstCapacity);
    while (newCapacity <= placed) newCapacity *= 2;
    const float newRadius = std::max({crowdRadius, radius, kMinCrowdRadius});
    dtCrowd* fresh = dtAllocCrowd();
    if (!fresh || !fresh->init(newCapacity, newRadius, tiles.mesh())) {
        dtFreeCrowd(fresh);
        Log::Error("Navigation: cannot make a crowd for " + std::to_string(newCapacity) + " agents");
        return false;
    }
    setAvoidance(*fresh);
    // Move every agent over with its position and speed; paths are searched again.
    for (NavMeshAgent* a : agents) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* old = crowd->getAgent(a->crowdIndex_);
        dtCrowdAgentParams p = old->params;
        const int idx = fresh->addAgent(old->npos, &p);
        if (idx < 0) {
            a->crowdIndex_ = -1;
            --placed;
            continue;
        }
        dtCrowdAgent* moved = fresh->getEditableAgent(idx);
        dtVcopy(moved->vel, old->vel);
        a->crowdIndex_ = idx;
    }
    dtFreeCrowd(crowd);
    crowd = fresh;
    capacity = newCapacity;
    crowdRadius = newRadius;
    for (NavMeshAgent* a : agents)
        if (a->crowdIndex_ >= 0 && a->hasDestination_) requestMove(*a);
    return true;
}

bool NavigationWorld::Impl::place(NavMeshAgent& a, const Vector3& feet) {
    Transform& t = a.transform();
    const float pos[3] = {feet.x, feet.y, feet.z};
    float half[3], nearest[3];
    dtPolyRef ref = 0;
    placementExtents(a, half);
    if (tiles.placement(pos, half, allAreas, ref, nearest) && makeRoom(a.radius)) {
        const dtCrowdAgentParams p = paramsFor(a, true);
        const int idx = crowd->addAgent(nearest, &p);
        if (idx >= 0 && crowd->getAgent(idx)->state == DT_CROWDAGENT_STATE_WALKING) {
            a.crowdIndex_ = idx;
            ++placed;
            a.warnedOffMesh_ = false;
            t.setPosition(toVector(crowd->getAgent(idx)->npos) + Vector3::up() * a.baseOffset);
            a.lastPosition_ = t.position();
            if (a.hasDestination_) requestMove(a);
            return true;
        }
        if (idx >= 0) crowd->removeAgent(idx);
    }
    a.lastPosition_ = t.position();
    return false;
}

void NavigationWorld::Impl::unplace(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) {
        crowd->removeAgent(a.crowdIndex_);
        --placed;
    }
    a.crowdIndex_ = -1;
    a.velocity_ = Vector3::zero();
    a.hasPath_ = false;
    a.pathPending_ = false;
    a.remaining_ = 0;
}

void NavigationWorld::Impl::requestMove(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0 || !a.hasDestination_) return;
    // The polygon of a destination may have gone with its surface: find it again.
    if (!tiles.query()->isValidPolyRef(a.destinationPoly_, &allAreas)) {
        const float pos[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
        float half[3], nearest[3];
        dtPolyRef ref = 0;
        placementExtents(a, half);
        if (!tiles.placement(pos, half, allAreas, ref, nearest)) {
            a.hasPath_ = false;
            a.pathPending_ = false;
            a.remaining_ = 0;
            crowd->resetMoveTarget(a.crowdIndex_);
            return;
        }
        a.destinationPoly_ = ref;
        a.destination_ = toVector(nearest);
    }
    const float target[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
    crowd->requestMoveTarget(a.crowdIndex_, a.destinationPoly_, target);
    a.pathPending_ = true;
    a.remaining_ = std::numeric_limits<float>::infinity();
}

void NavigationWorld::Impl::placeWaiting() {
    for (NavMeshAgent* a : agents)
        if (a->crowdIndex_ < 0) place(*a, a->transform().position() - Vector3::up() * a->baseOffset);
}

void NavigationWorld::Impl::findWatchers(GameObject* const* roots, size_t count, double now) {
    // A player or camera switched off (another animal chosen, another camera shown) is
    // looked for again.
    if (player && !player->gameObject().activeInHierarchy()) player = nullptr;
    if (camera && !camera->gameObject().activeInHierarchy()) camera = nullptr;
    if ((player && camera) || now < nextWatcherSearch) return;
    nextWatcherSearch = now + kWatcherSearchSeconds;
    std::vector<Transform*> open;
    for (size_t i = 0; i < count; ++i) open.push_back(&roots[i]->transform());
    while (!open.empty() && !(player && camera)) {
        Transform* t = open.back();
        open.pop_back();
        GameObject& o = t->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (!player && o.CompareTag("Player")) player = t;
        if (!camera && o.CompareTag("MainCamera")) camera = t;
        for (Transform* child : t->children()) open.push_back(child);
    }
}

bool NavigationWorld::Impl::watched(const Vector3& at, bool wasNear) const {
    const float reach = wasNear ? kSleepDistance : kWakeDistance;
    if ((at - player->position()).sqrMagnitude() <= reach * reach) return true;
    if (!camera) return false;
    const Vector3 fromCamera = at - camera->position();
    const float distance = fromCamera.magnitude();
    if (distance > (wasNear ? kSleepViewDistance : kWakeViewDistance)) return false;
    if (distance < 1e-3f) return true;
    const float cosine = Vector3::Dot(fromCamera, camera->forward()) / distance;
    return cosine >= (wasNear ? kSleepViewCosine : kWakeViewCosine);
}

void NavigationWorld::Impl::judgeAttention() {
    ++frameCount;
    for (NavMeshAgent* a : agents) a->near_ = !player || watched(a->transform().position(), a->near_);
}

void NavigationWorld::Impl::readAgents() {
    for (NavMeshAgent* a : agents) {
        const Vector3 now = a->transform().position();
        if ((now - a->lastPosition_).sqrMagnitude() > kMovedByHandSqr) {
            // Moved by a script or a parent: the agent goes where its object now is.
            unplace(*a);
            place(*a, now - Vector3::up() * a->baseOffset);
        }
        if (a->crowdIndex_ >= 0) {
            const dtCrowdAgentParams p = paramsFor(*a, crowd->getAgent(a->crowdIndex_)->nneis > 0);
            crowd->updateAgentParameters(a->crowdIndex_, &p);
        }
    }
}

void NavigationWorld::Impl::step(float dt) {
    if (crowd && placed > 0) crowd->update(dt, nullptr);
}

float NavigationWorld::Impl::pathLength(const dtCrowdAgent& ag) const {
    float points[kMaxStraightPath * 3];
    int count = 0;
    const dtStatus s = tiles.query()->findStraightPath(
        ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(), points,
        nullptr, nullptr, &count, kMaxStraightPath, 0);
    if (dtStatusFailed(s) || count == 0) return dtVdist(ag.npos, ag.corridor.getTarget());
    float length = 0;
    const float* from = ag.npos;
    for (int i = 0; i < count; ++i) {
        length += dtVdist(from, &points[3 * i]);
        from = &points[3 * i];
    }
    if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) length += dtVdist(from, ag.corridor.getTarget());
    return length;
}

void NavigationWorld::Impl::writeAgents(float dt) {
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* a = agents[i];
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent& ag = *crowd->getAgent(a->crowdIndex_);
        if (!ag.active || ag.state == DT_CROWDAGENT_STATE_INVALID) {
            unplace(*a);  // its ground has gone
            continue;
        }
        Transform& t = a->transform();
        t.setPosition(toVector(ag.npos) + Vector3::up() * a->baseOffset);
        a->velocity_ = toVector(ag.vel);
        const float flat = ag.vel[0] * ag.vel[0] + ag.vel[2] * ag.vel[2];
        if (a->updateRotation && a->angularSpeed > 0 && flat > 0.01f) {
            const Vector3 e = t.eulerAngles();
            const float goal = std::atan2(ag.vel[0], ag.vel[2]) * Mathf::Rad2Deg;
            const float delta = Mathf::DeltaAngle(e.y, goal);
            const float turn = a->angularSpeed * dt;
            const float yaw = std::fabs(delta) <= turn ? goal : e.y + std::copysign(turn, delta);
            t.setRotation(Quaternion::Euler(e.x, yaw, e.z));
        }
        a->lastPosition_ = t.position();

        switch (ag.targetState) {
        case DT_CROWDAGENT_TARGET_VALID: {
            // A sleeping agent's distance is worked out on one frame in a few (spread over
            // the agents), except on the frame its path arrives.
            const bool fresh = !a->hasPath_ || a->pathPending_;
            a->hasPath_ = true;
            a->pathPending_ = false;
            if (a->near_ || fresh || (frameCount + i) % kSleepingDistanceFrames == 0) a->remaining_ = pathLength(ag);
            break;
        }
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            a->pathPending_ = true;
            // A replan keeps the old path meanwhile, and with it the distance to brake by.
            if (!ag.targetReplan) a->remaining_ = std::numeric_limits<float>::infinity();
            break;
        default:  // no target, or no path to it
            a->hasPath_ = false;
            a->pathPending_ = false;
            a->remaining_ = 0;
            break;
        }
    }
}

}  // namespace sj
