#include "platform/nav/NavMesh.h"

#include "platform/nav/NavigationWorld.h"

namespace sj {

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    NavigationWorld* world = NavigationWorld::currentOrNull();
    return world && world->samplePosition(sourcePosition, hit, maxDistance, areaMask);
}

}  // namespace sj
