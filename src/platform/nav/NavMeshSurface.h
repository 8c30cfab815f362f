#pragma once
// The navigation mesh of a scene: the walker it is baked for and where its baked file
// lives. Its geometry is every enabled NavMeshSource and NavMeshObstacle on active objects
// of the scene (collectObjects All) or of its own subtree (Children).
//
// When it is enabled, the running NavigationWorld looks for its baked file
// ("<bakedData>.navmesh", or "<object name>.navmesh" when bakedData is empty) in the baked
// folder (shipped, written by tools/navbake) and then in the cache folder. A file is used
// only when it was baked from exactly this geometry and these settings; otherwise the
// mesh is baked at once, written to the cache folder, and a log line says so.
//
// The geometry is collected when the surface is enabled; scene files always create every
// object first. A scene built in code that adds ground later calls BuildNavMesh.
//
//   { "name": "Ground", "components": [
//       { "class": "NavMeshSurface", "bakedData": "Level1", "agentRadius": 0.4 },
//       { "class": "NavMeshSource", "boxes": [ { "center": [0, -0.5, 0], "size": [80, 1, 80] } ] } ] }
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"

namespace sj {

class NavigationWorld;

class NavMeshSurface : public Component {
public:
    enum class CollectObjects { All = 0, Children = 1 };
    // How the mesh now in use came to be.
    enum class State { NotBuilt, LoadedBaked, LoadedCache, Baked, Failed };

    static void Describe(ClassBuilder<NavMeshSurface>& c);
    ~NavMeshSurface() override;

    float agentRadius = NavBakeSettings{}.agentRadius;
    float agentHeight = NavBakeSettings{}.agentHeight;
    float agentClimb = NavBakeSettings{}.agentClimb;
    float agentSlope = NavBakeSettings{}.agentSlope;
    float voxelSize = NavBakeSettings{}.voxelSize;
    float minRegionArea = NavBakeSettings{}.minRegionArea;
    std::string bakedData;
    CollectObjects collectObjects = CollectObjects::All;

    NavBakeSettings settings() const;
    std::string dataFileName() const;
    // The shapes this surface bakes. `sceneRoots` are searched when collecting All.
    // Sources with bad data are skipped and described in `problems`.
    NavGeometry collectGeometry(const std::vector<GameObject*>& sceneRoots,
                                std::vector<std::string>& problems) const;

    // Collects the geometry again and loads or bakes its mesh.
    void BuildNavMesh();

    State state() const { return state_; }
    int polygonCount() const { return polygonCount_; }
    std::uint64_t geometryKey() const { return key_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
    std::uint64_t tile_ = 0;
    State state_ = State::NotBuilt;
    int polygonCount_ = 0;
    std::uint64_t key_ = 0;
};

}  // namespace sj
