// The web build's Detour crowd: the crowd the navigation layer steps natively
// (DetourCrowd.h), simulated by the Detour that runs beside the game. The agents the game
// reads are copies of the library's, made afresh on every getAgent, so they are never
// stale; the one field the game writes by hand (an agent's velocity, when the crowd is
// moved into a bigger one) goes back before the next call.
//
// The copy is of the agent's bytes: the library's Detour and the headers this build
// compiles against lay an agent out alike, which init() and the first addAgent check.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/nav/web/RecastNavigationJs.h"

namespace {

// Longest corridor an agent keeps, as Detour's crowd allocates it.
constexpr int kMaxCorridor = 256;

// Where the corridor's path pointer sits in an agent: after its position and target.
constexpr int kCorridorPathAt = static_cast<int>(offsetof(dtCrowdAgent, corridor)) + 6 * 4;

void layoutMismatch(const char* what) {
    emscripten_log(
        EM_LOG_ERROR,
        "Navigation: the navigation library's crowd agents differ from this build's (%s)", what);
    std::abort();
}

// What the bridge keeps for each crowd, beside it: Detour's header leaves no room for it in
// the crowd itself.
struct CrowdEdits {
    std::vector<int> velocity;           // agents handed out for editing since the last call
    std::vector<unsigned char> scratch;  // one agent's bytes as the library holds them
    std::vector<dtPolyRef> path;         // and its corridor
    bool probed = false;                 // the layout check has been made
};

std::vector<std::pair<const dtCrowd*, CrowdEdits>>& editsTable() {
    static std::vector<std::pair<const dtCrowd*, CrowdEdits>> table;
    return table;
}

CrowdEdits& editsOf(const dtCrowd* crowd) {
    auto& table = editsTable();
    for (auto& [c, e] : table)
        if (c == crowd) return e;
    table.emplace_back(crowd, CrowdEdits{});
    return table.back().second;
}

void forget(const dtCrowd* crowd) {
    auto& table = editsTable();
    table.erase(
        std::remove_if(table.begin(), table.end(), [&](const auto& p) { return p.first == crowd; }),
        table.end());
}

void packParams(const dtCrowdAgentParams& p, float* floats, int* bytes) {
    floats[0] = p.radius;
    floats[1] = p.height;
    floats[2] = p.maxAcceleration;
    floats[3] = p.maxSpeed;
    floats[4] = p.collisionQueryRange;
    floats[5] = p.pathOptimizationRange;
    floats[6] = p.separationWeight;
    bytes[0] = p.updateFlags;
    bytes[1] = p.obstacleAvoidanceType;
    bytes[2] = p.queryFilterType;
}

}  // namespace

// ---- the parts of an agent that only Detour's own crowd code uses

dtPathCorridor::dtPathCorridor() : m_path(nullptr), m_npath(0), m_maxPath(0) {
    dtVset(m_pos, 0, 0, 0);
    dtVset(m_target, 0, 0, 0);
}

dtPathCorridor::~dtPathCorridor() {
    dtFree(m_path);
}

bool dtPathCorridor::init(const int maxPath) {
    dtFree(m_path);
    m_path = static_cast<dtPolyRef*>(
        dtAlloc(sizeof(dtPolyRef) * static_cast<size_t>(maxPath), DT_ALLOC_PERM));
    m_npath = 0;
    m_maxPath = maxPath;
    return m_path != nullptr;
}

void dtPathCorridor::reset(dtPolyRef ref, const float* pos) {
    dtVcopy(m_pos, pos);
    dtVcopy(m_target, pos);
    m_path[0] = ref;
    m_npath = 1;
}

void dtPathCorridor::setCorridor(const float* target, const dtPolyRef* polys, const int npath) {
    dtVcopy(m_target, target);
    const int n = std::min(npath, m_maxPath);
    if (n > 0) std::memcpy(m_path, polys, sizeof(dtPolyRef) * static_cast<size_t>(n));
    m_npath = std::max(0, n);
}

dtLocalBoundary::dtLocalBoundary() : m_nsegs(0), m_npolys(0) {
    dtVset(m_center, 3.4e38f, 3.4e38f, 3.4e38f);
}
dtLocalBoundary::~dtLocalBoundary() = default;

dtPathQueue::dtPathQueue()
    : m_nextHandle(1), m_maxPathSize(0), m_queueHead(0), m_navquery(nullptr) {
    std::memset(m_queue, 0, sizeof(m_queue));
}
dtPathQueue::~dtPathQueue() = default;

// ---- dtCrowd

dtCrowd::dtCrowd()
    : m_maxAgents(0),
      m_agents(nullptr),
      m_activeAgents(nullptr),
      m_agentAnims(nullptr),
      m_obstacleQuery(nullptr),
      m_grid(nullptr),
      m_pathResult(nullptr),
      m_maxPathResult(0),
      m_maxAgentRadius(0),
      m_velocitySampleCount(0),
      m_navquery(nullptr) {
    std::memset(m_obstacleQueryParams, 0, sizeof(m_obstacleQueryParams));
    dtVset(m_agentPlacementHalfExtents, 0, 0, 0);
}

dtCrowd::~dtCrowd() {
    if (m_agents) sjnav_crowd_destroy(this);
    delete[] m_agents;
    forget(this);
}

bool dtCrowd::init(const int maxAgents, const float maxAgentRadius, dtNavMesh* nav) {
    if (m_agents || maxAgents <= 0 || !nav) return false;
    if (!sjnav_crowd_create(this, maxAgents, maxAgentRadius, nav)) return false;
    if (maxAgents > 1 && sjnav_crowd_agent_stride(this) != static_cast<int>(sizeof(dtCrowdAgent)))
        layoutMismatch("size");
    m_maxAgents = maxAgents;
    m_maxAgentRadius = maxAgentRadius;
    dtVset(m_agentPlacementHalfExtents, maxAgentRadius * 2.0f, maxAgentRadius * 1.5f,
           maxAgentRadius * 2.0f);
    m_maxPathResult = kMaxCorridor;
    m_agents = new dtCrowdAgent[static_cast<size_t>(maxAgents)];
    for (int i = 0; i < maxAgents; ++i) {
        m_agents[i].active = false;
        m_agents[i].corridor.init(kMaxCorridor);
    }
    CrowdEdits& e = editsOf(this);
    e.scratch.assign(sizeof(dtCrowdAgent), 0);
    e.path.assign(kMaxCorridor, 0);
    return true;
}

void dtCrowd::setObstacleAvoidanceParams(const int idx, const dtObstacleAvoidanceParams* params) {
    if (idx < 0 || idx >= DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS || !m_agents) return;
    m_obstacleQueryParams[idx] = *params;
    const float floats[6] = {params->velBias,    params->weightDesVel, params->weightCurVel,
                             params->weightSide, params->weightToi,    params->horizTime};
    const int bytes[4] = {params->gridSize, params->adaptiveDivs, params->adaptiveRings,
                          params->adaptiveDepth};
    sjnav_crowd_set_avoidance(this, idx, floats, bytes);
}

// The game's hand-set velocities go to the library before it is asked anything else.
static void flushEdits(dtCrowd* crowd, dtCrowdAgent* agents) {
    CrowdEdits& e = editsOf(crowd);
    for (int idx : e.velocity) sjnav_crowd_set_velocity(crowd, idx, agents[idx].vel);
    e.velocity.clear();
}

// Copies the library's agent into `a`.
static void readAgent(dtCrowd* crowd, int idx, dtCrowdAgent& a) {
    CrowdEdits& e = editsOf(crowd);
    const int npath =
        sjnav_crowd_read_agent(crowd, idx, e.scratch.data(), static_cast<int>(e.scratch.size()),
                               kCorridorPathAt, e.path.data(), kMaxCorridor);
    const unsigned char* raw = e.scratch.data();
    // Everything but the corridor and the local boundary is plain data, copied as it is.
    const size_t corridorAt = offsetof(dtCrowdAgent, corridor);
    const size_t plainAt = offsetof(dtCrowdAgent, topologyOptTime);
    std::memcpy(static_cast<void*>(&a), raw, corridorAt);
    std::memcpy(reinterpret_cast<unsigned char*>(&a) + plainAt, raw + plainAt,
                sizeof(dtCrowdAgent) - plainAt);
    float pos[3], target[3];
    std::memcpy(pos, raw + corridorAt, sizeof(pos));
    std::memcpy(target, raw + corridorAt + sizeof(pos), sizeof(target));
    a.corridor.reset(npath > 0 ? e.path[0] : 0, pos);
    a.corridor.setCorridor(target, e.path.data(), npath);
}

const dtCrowdAgent* dtCrowd::getAgent(const int idx) {
    if (idx < 0 || idx >= m_maxAgents) return nullptr;
    flushEdits(this, m_agents);
    readAgent(this, idx, m_agents[idx]);
    return &m_agents[idx];
}

dtCrowdAgent* dtCrowd::getEditableAgent(const int idx) {
    if (idx < 0 || idx >= m_maxAgents) return nullptr;
    flushEdits(this, m_agents);
    readAgent(this, idx, m_agents[idx]);
    editsOf(this).velocity.push_back(
        idx);  // the caller may change it; unchanged, it goes back as it was
    return &m_agents[idx];
}

int dtCrowd::addAgent(const float* pos, const dtCrowdAgentParams* params) {
    if (!m_agents) return -1;
    flushEdits(this, m_agents);
    float floats[7];
    int bytes[3];
    packParams(*params, floats, bytes);
    const int idx = sjnav_crowd_add_agent(this, pos, floats, bytes);
    CrowdEdits& e = editsOf(this);
    if (idx >= 0 && !e.probed) {
        e.probed = true;
        const dtCrowdAgent* a = getAgent(idx);
        float npos[3];
        int targetState = -1;
        sjnav_crowd_agent_probe(this, idx, npos, &targetState);
        if (!dtVequal(npos, a->npos) || targetState != a->targetState || !a->active ||
            !dtVequal(a->corridor.getPos(), a->npos))
            layoutMismatch("fields");
    }
    return idx;
}

void dtCrowd::updateAgentParameters(const int idx, const dtCrowdAgentParams* params) {
    if (idx < 0 || idx >= m_maxAgents) return;
    flushEdits(this, m_agents);
    float floats[7];
    int bytes[3];
    packParams(*params, floats, bytes);
    sjnav_crowd_update_params(this, idx, floats, bytes);
}

void dtCrowd::removeAgent(const int idx) {
    if (idx < 0 || idx >= m_maxAgents) return;
    flushEdits(this, m_agents);
    sjnav_crowd_remove_agent(this, idx);
    m_agents[idx].active = false;
}

bool dtCrowd::requestMoveTarget(const int idx, dtPolyRef ref, const float* pos) {
    if (idx < 0 || idx >= m_maxAgents || !ref) return false;
    flushEdits(this, m_agents);
    return sjnav_crowd_request_move(this, idx, ref, pos) != 0;
}

bool dtCrowd::resetMoveTarget(const int idx) {
    if (idx < 0 || idx >= m_maxAgents) return false;
    flushEdits(this, m_agents);
    return sjnav_crowd_reset_move(this, idx) != 0;
}

void dtCrowd::update(const float dt, dtCrowdAgentDebugInfo*) {
    if (!m_agents) return;
    flushEdits(this, m_agents);
    sjnav_crowd_update(this, dt);
}

dtCrowd* dtAllocCrowd() {
    return new dtCrowd;
}
void dtFreeCrowd(dtCrowd* ptr) {
    delete ptr;
}
