#pragma once
// The navigation service of an engine: holds the navigation meshes of the enabled
// NavMeshSurfaces and moves every enabled NavMeshAgent through one crowd simulation with
// local avoidance. Its per-frame step runs after the Update of all components and uses
// the scaled frame time, so a paused game holds every agent still. Everything it does
// depends only on the scene and the frame times it is given.
//
// The program creates one beside its engine and tells it where baked meshes live:
//   sj::NavigationWorld nav(engine);
//   nav.setDataDirectories(contentDir / "navmesh", dataDir / "navmesh-cache");
#include <filesystem>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace sj {

class Engine;
class NavMeshAgent;
class NavMeshSurface;

class NavigationWorld : public EngineSystem {
public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The most recently created world that still exists; current() throws without one.
    static NavigationWorld& current();
    static NavigationWorld* currentOrNull();

    // `baked`: the shipped meshes (tools/navbake writes them), only read. `cache`: where
    // meshes baked at load are written and looked for next time. Either may be empty.
    void setDataDirectories(std::filesystem::path baked, std::filesystem::path cache);
    const std::filesystem::path& bakedDirectory() const;
    const std::filesystem::path& cacheDirectory() const;

    bool samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool calculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;

    int agentCount() const;        // enabled agents, on the mesh or not
    int agentsOnMesh() const;
    int surfaceCount() const;      // surfaces whose mesh is loaded

    void update() override;
    void engineDestroyed() override;

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, const Vector3& target);
    bool warp(NavMeshAgent& agent, const Vector3& position);
    void resetPath(NavMeshAgent& agent);
    void addSurface(NavMeshSurface& surface);
    void removeSurface(NavMeshSurface& surface);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Engine* engine_;
    NavigationWorld* previous_;
};

}  // namespace sj
