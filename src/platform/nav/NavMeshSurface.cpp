/*
 * Gathers the ground below a set of objects and signs the surface on and off with the
 * NavigationWorld. OnEnable goes to the current world, but rebuilding, disabling and destruction
 * go to world_, the one that holds this surface, and do nothing while it is null.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"

namespace sj {
namespace {

void collect(const GameObject& obj, NavGeometry& out, std::vector<std::string>& problems) {
    // Only the object's own switch is tested, so the activity of parents above the starting object
    // plays no part.
    if (!obj.activeSelf()) return;  // inactive objects and their children are not ground
    for (const auto& c : obj.components()) {
        if (!c->enabled()) continue;
        if (auto* src = dynamic_cast<const NavMeshSource*>(c.get())) {
            std::string error;
            // A bad source is noted with its object's path and the walk goes on.
            if (!src->appendTo(out, error)) problems.push_back(obj.path() + ": NavMeshSource: " + error);
        } else if (auto* obstacle = dynamic_cast<const NavMeshObstacle*>(c.get())) {
            obstacle->appendTo(out);
        }
    }
    // Children are visited even when components of this object are disabled.
    for (const Transform* child : obj.transform().children()) collect(child->gameObject(), out, problems);
}

}  // namespace

void NavMeshSurface::Describe(ClassBuilder<NavMeshSurface>& c) {
    c.field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentClimb", &NavMeshSurface::agentClimb)
        .field("agentSlope", &NavMeshSurface::agentSlope)
        .field("voxelSize", &NavMeshSurface::voxelSize)
        .field("minRegionArea", &NavMeshSurface::minRegionArea)
        .field("bakedData", &NavMeshSurface::bakedData)
        .field("collectObjects", &NavMeshSurface::collectObjects)
        .op("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

NavMeshSurface::~NavMeshSurface() {
    if (world_) world_->removeSurface(*this);
}

NavBakeSettings NavMeshSurface::settings() const {
    // The values are matched by position, so this order must follow that of NavBakeSettings.
    return {agentRadius, agentHeight, agentClimb, agentSlope, voxelSize, minRegionArea};
}

std::string NavMeshSurface::dataFileName() const {
    return (bakedData.empty() ? gameObject().name : bakedData) + NavMeshDataFile::kExtension;
}

NavGeometry NavMeshSurface::collectGeometry(const std::vector<GameObject*>& sceneRoots,
                                            std::vector<std::string>& problems) const {
    NavGeometry out;
    // Here sceneRoots is not used and the walk starts at the surface's own object.
    if (collectObjects == CollectObjects::Children) {
        collect(gameObject(), out, problems);
    } else {
        for (const GameObject* root : sceneRoots) collect(*root, out, problems);
    }
    return out;
}

void NavMeshSurface::OnEnable() {
    if (NavigationWorld* world = NavigationWorld::currentOrNull()) world->addSurface(*this);
}

void NavMeshSurface::BuildNavMesh() {
    // The local copy keeps the world at hand for addSurface even if removeSurface resets world_.
    if (NavigationWorld* world = world_) {
        world->removeSurface(*this);
        world->addSurface(*this);
    }
}

void NavMeshSurface::OnDisable() {
    if (world_) world_->removeSurface(*this);
}

}  // namespace sj
