#pragma once
// Script-facing queries on the navigation mesh of the running NavigationWorld.
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshHit.h"

namespace sj {

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest point of the mesh (polygons whose area bit is in `areaMask`) within
    // `maxDistance` of `sourcePosition`. Without such a point, or without a mesh, returns
    // false and leaves `hit.hit` false.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
};

}  // namespace sj
