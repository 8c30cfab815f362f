#pragma once
// The answer of a path query on the navigation mesh: the corners a walker passes, from the
// start to the end, and whether the end is the point asked for or only the nearest point
// of ground reachable from the start.
#include <vector>

#include "platform/core/Vector3.h"

namespace sj {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

}  // namespace sj
