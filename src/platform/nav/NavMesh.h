#pragma once
// Script-facing queries on the navigation mesh of the running NavigationWorld.
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace sj {

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest point of the mesh (polygons whose area bit is in `areaMask`) within
    // `maxDistance` of `sourcePosition`. Without such a point, or without a mesh, returns
    // false and leaves `hit.hit` false.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // The shortest way over the mesh (polygons whose area bit is in `areaMask`) from the
    // ground nearest `sourcePosition` to the ground nearest `targetPosition`, each looked
    // for within five metres. Ground that cannot be reached from the start gives a partial
    // path to the reachable point nearest the target; without ground near either end, or
    // without a mesh, the path is invalid with no corners and the answer is false.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
};

}  // namespace sj
