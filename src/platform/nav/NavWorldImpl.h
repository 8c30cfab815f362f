#pragma once
// Internal to the navigation folder (it includes Detour): the state behind a
// NavigationWorld. Agents are kept in the order they were enabled, so every step visits
// them in the same order on every run.
#include <DetourCrowd.h>

#include <filesystem>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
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
    Ref<Transform> player, camera;
    double nextWatcherSearch = 0;
    unsigned frameCount = 0;

    // Puts the agent on the mesh at the point nearest `feet`; false leaves it off the mesh.
    bool place(NavMeshAgent& agent, const Vector3& feet);
    // Takes the agent out of the crowd; it stays enabled, off the mesh.
    void unplace(NavMeshAgent& agent);
    void requestMove(NavMeshAgent& agent);
    // Tries to place every enabled agent that is off the mesh (a mesh has arrived).
    void placeWaiting();

    // Who is watching: the player (the object tagged "Player") and the main camera (tagged
    // "MainCamera"), looked for again at most once a second while either is missing.
    void findWatchers(GameObject* const* roots, size_t count, double now);
    // Marks each agent near (watched: stepped in full) or far, before the step.
    void judgeAttention();

    // The frame step: hand-made moves and setting changes in, crowd step, positions out.
    void readAgents();
    void step(float dt);
    void writeAgents(float dt);

private:
    bool makeRoom(float radius);
    dtCrowdAgentParams paramsFor(const NavMeshAgent& agent, bool crowded) const;
    bool watched(const Vector3& at, bool wasNear) const;
    float pathLength(const dtCrowdAgent& ag) const;
};

}  // namespace sj
