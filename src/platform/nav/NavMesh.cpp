/*
 * Forwards each query to the current NavigationWorld. The result is blanked first, so a caller
 * reusing a hit or path sees nothing from an earlier query when there is no world and the answer
 * is false.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavigationWorld.h"

namespace sj {

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    NavigationWorld* world = NavigationWorld::currentOrNull();
    return world && world->samplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    path = NavMeshPath{};
    NavigationWorld* world = NavigationWorld::currentOrNull();
    return world && world->calculatePath(sourcePosition, targetPosition, areaMask, path);
}

}  // namespace sj
