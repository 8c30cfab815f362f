#pragma once
// Internal to the navigation folder (it includes Detour): the state behind a
// NavigationWorld. Agents are kept in the order they were enabled, so every step visits
// them in the same order on every run.
#include <DetourCrowd.h>

#include <filesystem>
#include <vector>

#include "platform/nav/NavMeshTiles.h"
#include "platform/nav/NavigationWorld.h"

namespace sj {

struct NavigationWorld::Impl {
    Impl();
    ~Impl();

    NavMeshTiles tiles;
    dtQueryFilter allAreas;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    float crowdRadius = 0;
    int placed = 0;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshSurface*> surfaces;
    std::filesystem::path bakedDir, cacheDir;

    // Puts the agent on the mesh at the point nearest `feet`; false leaves it off the mesh.
    bool place(NavMeshAgent& agent, const Vector3& feet);
    // Takes the agent out of the crowd; it stays enabled, off the mesh.
    void unplace(NavMeshAgent& agent);
    void requestMove(NavMeshAgent& agent);
    // Tries to place every enabled agent that is off the mesh (a mesh has arrived).
    void placeWaiting();

    // The frame step: hand-made moves and setting changes in, crowd step, positions out.
    void readAgents();
    void step(float dt);
    void writeAgents(float dt);

private:
    bool makeRoom(float radius);
    dtCrowdAgentParams paramsFor(const NavMeshAgent& agent, bool crowded) const;
    float pathLength(const dtCrowdAgent& ag) const;
};

}  // namespace sj
