#pragma once
// The answer of a nearest-point query on the navigation mesh.
#include "platform/core/Vector3.h"

namespace sj {

struct NavMeshHit {
    Vector3 position;     // the point found on the mesh
    float distance = 0;   // from the point asked about
    int mask = 0;         // area bit of the polygon the point lies on (1 << area)
    bool hit = false;     // false when nothing lay within reach
};

}  // namespace sj
