/*
 * Joins the agents and surfaces of a scene to Detour's mesh and crowd. A surface that is added
 * gets its tile from a baked file, a cached file or a bake on the spot, and agents waiting for
 * ground are then placed on it. A destination is snapped to the mesh and handed to the crowd; the
 * frame update carries positions in, steps the crowd and writes the results back. Agents and
 * surfaces are held by plain pointers and point back to their world, so removing them or
 * destroying the world clears those links.
 */
#include "platform/nav/NavigationWorld.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorldImpl.h"

namespace sj {
namespace {

// The newest world. Each world remembers the one that was current before it, so destroying them in
// reverse order steps back through them.
NavigationWorld* g_world = nullptr;

// How far from a requested destination the mesh is searched for the point to walk to.
constexpr float kDestinationReach[3] = {5.0f, 5.0f, 5.0f};
constexpr float kSameDestinationSqr = 1e-8f;
// How far from the ends of a path query the mesh is searched for ground, and how long a
// way may get: polygons crossed and corners returned.
constexpr float kPathEndReach = 5.0f;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxPathCorners = 128;

const char* describe(NavMeshDataFile::Status s) {
    switch (s) {
    case NavMeshDataFile::Status::Ok: return "up to date";
    case NavMeshDataFile::Status::Missing: return "missing";
    case NavMeshDataFile::Status::Stale: return "stale";
    case NavMeshDataFile::Status::Corrupt: return "damaged";
    }
    return "unknown";
}

}  // namespace

NavigationWorld::NavigationWorld(Engine& engine)
    : impl_(std::make_unique<Impl>()), engine_(&engine), previous_(g_world) {
    engine.addSystem(this);
    g_world = this;
}

// Agents and surfaces can outlive the world, so their links to it are cleared first; a zero tile
// and a negative crowd index mark them as off the mesh.
NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : impl_->agents) {
        a->world_ = nullptr;
        a->crowdIndex_ = -1;
    }
    for (NavMeshSurface* s : impl_->surfaces) {
        s->world_ = nullptr;
        s->tile_ = 0;
    }
    if (engine_) engine_->removeSystem(this);
    if (g_world == this) g_world = previous_;
}

// When the engine goes first, the null pointer keeps the destructor from calling it, makes update
// do nothing and gives addSurface an empty list of roots.
void NavigationWorld::engineDestroyed() { engine_ = nullptr; }

NavigationWorld& NavigationWorld::current() {
    if (!g_world) throw std::logic_error("no NavigationWorld exists");
    return *g_world;
}

NavigationWorld* NavigationWorld::currentOrNull() { return g_world; }

// An empty path switches that folder off. Surfaces already added keep the mesh they have, since
// files are looked for only in addSurface.
void NavigationWorld::setDataDirectories(std::filesystem::path baked, std::filesystem::path cache) {
    impl_->bakedDir = std::move(baked);
    impl_->cacheDir = std::move(cache);
}

const std::filesystem::path& NavigationWorld::bakedDirectory() const { return impl_->bakedDir; }
const std::filesystem::path& NavigationWorld::cacheDirectory() const { return impl_->cacheDir; }

int NavigationWorld::agentCount() const { return static_cast<int>(impl_->agents.size()); }
int NavigationWorld::agentsOnMesh() const { return impl_->placed; }
int NavigationWorld::surfaceCount() const {
    return static_cast<int>(std::count_if(impl_->surfaces.begin(), impl_->surfaces.end(),
                                          [](const NavMeshSurface* s) { return s->tile_ != 0; }));
}

bool NavigationWorld::samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                     int areaMask) const {
    hit = NavMeshHit{};
    dtQueryFilter filter;
    // Detour's polygon flags are 16 bits wide, and a polygon passes when it shares at least one
    // bit with the mask. So -1 becomes 0xffff and lets any flagged polygon through, while 0
    // matches none.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const float pos[3] = {source.x, source.y, source.z};
    float nearest[3], distance = 0;
    dtPolyRef ref = 0;
    if (!impl_->tiles.nearestPoint(pos, maxDistance, filter, ref, nearest, distance)) return false;
    hit.position = {nearest[0], nearest[1], nearest[2]};
    hit.distance = distance;
    hit.mask = impl_->tiles.flagsOf(ref);
    hit.hit = true;
    return true;
}

// Snaps both ends to the mesh, finds the strip of polygons between them and pulls it straight into
// corners. A target out of reach still returns true, with a partial path.
bool NavigationWorld::calculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                    NavMeshPath& path) const {
    path = NavMeshPath{};
    const dtNavMeshQuery* query = impl_->tiles.query();
    if (!query) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const float from[3] = {source.x, source.y, source.z};
    const float to[3] = {target.x, target.y, target.z};
    float start[3], end[3], distance = 0;
    dtPolyRef startRef = 0, endRef = 0;
    if (!impl_->tiles.nearestPoint(from, kPathEndReach, filter, startRef, start, distance)) return false;
    if (!impl_->tiles.nearestPoint(to, kPathEndReach, filter, endRef, end, distance)) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int polyCount = 0;
    dtStatus s = query->findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(s) || polyCount == 0) return false;
    // When findPath cannot reach the target it can still succeed with a strip towards it, so the
    // last polygon tells whether the way is complete.
    const dtPolyRef reached = polys[static_cast<size_t>(polyCount - 1)];
    const bool partial = reached != endRef;
    if (partial) {
        // The target's ground cannot be reached from here (another island, or a way too
        // long): the way ends at the point of the last polygon reached nearest to it.
        const float wanted[3] = {end[0], end[1], end[2]};
        // This call overwrites end with the point on the reached polygon, so the old target is
        // passed in as a copy.
        if (dtStatusFailed(query->closestPointOnPoly(reached, wanted, end, nullptr))) return false;
    }
    std::vector<float> points(kMaxPathCorners * 3);
    int count = 0;
    s = query->findStraightPath(start, end, polys.data(), polyCount, points.data(), nullptr, nullptr, &count,
                                kMaxPathCorners, 0);
    if (dtStatusFailed(s) || count == 0) return false;
    path.corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) path.corners.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// The order matters: the watchers must be known before attention is judged, attention picks the
// crowd settings that readAgents sends, and the crowd must have stepped before positions are
// written back.
void NavigationWorld::update() {
    if (!engine_) return;
    const std::vector<GameObject*>& roots = engine_->roots();
    impl_->findWatchers(roots.data(), roots.size(), engine_->time().realtimeSinceStartup());
    impl_->judgeAttention();
    // This runs even in a pause, so an agent moved by hand is placed anew and changed settings
    // reach the crowd.
    impl_->readAgents();
    const float dt = engine_->time().deltaTime();
    if (dt <= 0) return;  // paused: nothing moves, not even agents pushing each other
    impl_->step(dt);
    impl_->writeAgents(dt);
}

// An agent that already has a world is ignored. Finding no ground is not a failure here: the agent
// stays in the list, off the mesh, and is tried again when a surface arrives.
void NavigationWorld::addAgent(NavMeshAgent& agent) {
    if (agent.world_) return;
    agent.world_ = this;
    impl_->agents.push_back(&agent);
    // The crowd works with the feet: an object at height 1.5 with a baseOffset of 0.5 has its feet
    // at 1.0.
    impl_->place(agent, agent.transform().position() - Vector3::up() * agent.baseOffset);
}

// unplace leaves the destination alone, so it is forgotten here; otherwise the agent would set off
// for it on being added again. Erasing keeps the others in their order.
void NavigationWorld::removeAgent(NavMeshAgent& agent) {
    impl_->unplace(agent);
    agent.hasDestination_ = false;
    agent.destinationPoly_ = 0;
    agent.world_ = nullptr;
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), &agent), list.end());
}

bool NavigationWorld::setDestination(NavMeshAgent& agent, const Vector3& target) {
    // Logged once only: the flag stays set until the agent is next placed on the mesh.
    if (agent.crowdIndex_ < 0) {
        if (!agent.warnedOffMesh_)
            Log::Error(agent.gameObject().path() +
                       ": SetDestination needs an enabled agent that stands on the navigation mesh");
        agent.warnedOffMesh_ = true;
        return false;
    }
    const float pos[3] = {target.x, target.y, target.z};
    float nearest[3];
    dtPolyRef ref = 0;
    if (!impl_->tiles.placement(pos, kDestinationReach, impl_->allAreas, ref, nearest)) return false;
    const Vector3 point{nearest[0], nearest[1], nearest[2]};
    // Scripts that chase set the same point every frame; asking again would only restart
    // the path search.
    if (agent.hasDestination_ && ref == agent.destinationPoly_ &&
        (point - agent.destination_).sqrMagnitude() <= kSameDestinationSqr)
        return true;
    agent.hasDestination_ = true;
    agent.destination_ = point;
    agent.destinationPoly_ = ref;
    impl_->requestMove(agent);
    return true;
}

// Takes the position of the feet. The destination survives unplace, so a successful place asks for
// the path again from the new spot; on failure the agent stays registered, off the mesh.
bool NavigationWorld::warp(NavMeshAgent& agent, const Vector3& position) {
    impl_->unplace(agent);
    return impl_->place(agent, position);
}

void NavigationWorld::resetPath(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    agent.hasDestination_ = false;
    agent.destinationPoly_ = 0;
    agent.hasPath_ = false;
    agent.pathPending_ = false;
    agent.remaining_ = 0;
}

void NavigationWorld::addSurface(NavMeshSurface& surface) {
    if (surface.world_) return;
    surface.world_ = this;
    impl_->surfaces.push_back(&surface);
    const std::string who = surface.gameObject().path();

    std::vector<std::string> problems;
    const NavGeometry geometry =
        surface.collectGeometry(engine_ ? engine_->roots() : std::vector<GameObject*>{}, problems);
    for (const std::string& p : problems) Log::Error("Navigation: " + p);
    const NavBakeSettings settings = surface.settings();
    // The key is drawn from the geometry and the settings together, so changing either changes the
    // key that a file must match.
    surface.key_ = geometry.hash(settings);
    const std::string name = surface.dataFileName();

    // The shipped file first, then the cache; only a whole file of this very key counts.
    std::vector<unsigned char> data;
    NavMeshSurface::State state = NavMeshSurface::State::NotBuilt;
    std::string why;
    const std::pair<const std::filesystem::path*, NavMeshSurface::State> places[] = {
        {&impl_->bakedDir, NavMeshSurface::State::LoadedBaked},
        {&impl_->cacheDir, NavMeshSurface::State::LoadedCache}};
    for (const auto& [dir, loadedState] : places) {
        if (dir->empty()) continue;
        std::string error;
        NavMeshDataFile::Status s = NavMeshDataFile::read(*dir / name, surface.key_, data, error);
        // The check sum only says the bytes are the ones written; the tile's structure is
        // checked too, and a file that fails is baked again like a stale one.
        std::string unsound;
        // validate runs only on a file that read as Ok, and a failure is turned into Corrupt so
        // that the search goes on to the next folder.
        if (s == NavMeshDataFile::Status::Ok && !NavMeshTiles::validate(data.data(), data.size(), unsound))
            s = NavMeshDataFile::Status::Corrupt;
        if (s == NavMeshDataFile::Status::Ok) {
            state = loadedState;
            break;
        }
        why += (why.empty() ? "" : ", ") + (*dir / name).string() + " " + describe(s) +
               (unsound.empty() ? "" : " (" + unsound + ")");
    }
    if (state == NavMeshSurface::State::NotBuilt) {
        if (why.empty()) why = "no folder for baked meshes is set";
        Log::Info("Navigation: baking the mesh of " + who + " at load (" + why + ")");
        NavBakeResult baked = NavMeshBaker::bake(geometry, settings);
        if (!baked.ok) {
            Log::Error("Navigation: the mesh of " + who + " cannot be baked: " + baked.error);
            surface.state_ = NavMeshSurface::State::Failed;
            return;
        }
        data = std::move(baked.data);
        state = NavMeshSurface::State::Baked;
        if (!impl_->cacheDir.empty()) {
            std::string error;
            // A failed write is only logged; the mesh in memory is still used.
            if (!NavMeshDataFile::write(impl_->cacheDir / name, surface.key_, data, error))
                Log::Error("Navigation: " + error);
        }
    }
    std::string error;
    surface.tile_ = impl_->tiles.add(data, error);
    if (!surface.tile_) {
        Log::Error("Navigation: the mesh of " + who + " cannot be used: " + error);
        surface.state_ = NavMeshSurface::State::Failed;
        return;
    }
    surface.state_ = state;
    surface.polygonCount_ = impl_->tiles.polygonCount(surface.tile_);
    // Agents added before this surface may have had no ground; they are tried now, and those with
    // a destination ask for their path.
    impl_->placeWaiting();
}

void NavigationWorld::removeSurface(NavMeshSurface& surface) {
    auto& list = impl_->surfaces;
    list.erase(std::remove(list.begin(), list.end(), &surface), list.end());
    surface.world_ = nullptr;
    if (!surface.tile_) return;
    const dtTileRef tile = static_cast<dtTileRef>(surface.tile_);
    // Agents standing on this ground leave the mesh with it.
    for (NavMeshAgent* a : impl_->agents) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = impl_->crowd->getAgent(a->crowdIndex_);
        // The first polygon of the corridor is the one the agent stands on; an agent whose path
        // merely crosses this tile stays in the crowd. Those taken out remain registered and keep
        // their destination, to be tried again when another surface arrives.
        if (impl_->tiles.polyOnTile(ag->corridor.getFirstPoly(), tile)) impl_->unplace(*a);
    }
    impl_->tiles.remove(tile);
    surface.tile_ = 0;
    surface.state_ = NavMeshSurface::State::NotBuilt;
}

}  // namespace sj
