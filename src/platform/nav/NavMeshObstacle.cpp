/*
 * Turns the box into eight world-space corners and hands them to the NavGeometry as one obstacle,
 * so the object's rotation and scale are already in the points.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/nav/NavGeometry.h"

namespace sj {

void NavMeshObstacle::Describe(ClassBuilder<NavMeshObstacle>& c) {
    c.field("center", &NavMeshObstacle::center).field("size", &NavMeshObstacle::size);
}

void NavMeshObstacle::appendTo(NavGeometry& out) const {
    const Vector3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    std::vector<Vector3> corners;
    // Bits 0, 1 and 2 of i choose the +x, +y and +z side: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        corners.push_back(transform().TransformPoint({center.x + ((i & 1) ? h.x : -h.x),
                                                      center.y + ((i & 2) ? h.y : -h.y),
                                                      center.z + ((i & 4) ? h.z : -h.z)}));
    out.addObstacle(corners);
}

}  // namespace sj
