#pragma once
// Bakes a navigation mesh from world-space geometry: the ground is voxelised, cut by the
// obstacles, shrunk by the walker's radius and turned into convex polygons. Takes tens to
// hundreds of milliseconds, so scenes ship their meshes baked ahead of time (tools/navbake)
// and the game bakes only when a baked file is missing or stale.
#include <string>
#include <vector>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"

namespace sj {

struct NavBakeResult {
    bool ok = false;
    std::string error;               // why nothing could be baked
    std::vector<unsigned char> data; // one mesh tile, ready to be stored or loaded
    int polygonCount = 0;
};

class NavMeshBaker {
public:
    static NavBakeResult bake(const NavGeometry& geometry, const NavBakeSettings& settings);
};

}  // namespace sj
