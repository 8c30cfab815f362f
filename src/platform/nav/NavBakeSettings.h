#pragma once
// How a navigation mesh is baked: the size of the walker it is made for and the fineness
// of the voxel grid the ground is sampled on. Part of every baked file's key, so changing
// a value makes the old file stale.

namespace sj {

struct NavBakeSettings {
    float agentRadius = 0.5f;        // ground closer than this to a wall or edge is cut away
    float agentHeight = 2.0f;        // lower ceilings are not walkable
    float agentClimb = 0.75f;        // highest step walked up or down
    float agentSlope = 45.0f;        // steepest walkable slope, degrees
    float voxelSize = 0.5f / 3.0f;   // horizontal grid cell, world units
    float minRegionArea = 2.0f;      // smaller islands of ground are dropped, square units
};

}  // namespace sj
