#pragma once
// The world-space shapes one navigation mesh is baked from: walkable triangles with their
// area, and obstacle volumes cut out of the ground. Collected from the scene's
// NavMeshSource and NavMeshObstacle components; its hash (with the bake settings) is the
// key under which the baked mesh is stored.
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/nav/NavBakeSettings.h"

namespace sj {

class NavGeometry {
public:
    // Areas 0..15 are walkable kinds of ground; area 1 is ground that is never walkable,
    // as in the common engine's built-in "Not Walkable" area.
    static constexpr int kAreaCount = 16;
    static constexpr int kNotWalkableArea = 1;

    // An upright prism: the convex outline of a volume seen from above, and its height span.
    struct Volume {
        std::vector<float> outline;  // x, z pairs in hull order
        float minY = 0, maxY = 0;
    };

    // A triangle whose normal (by the common engine's clockwise winding) points upward is
    // ground; steeper or downward-facing ones only block.
    void addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
    // An obstacle: every corner of the volume in world space; its outline is their hull.
    void addObstacle(const std::vector<Vector3>& corners);

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z triples
    const std::vector<int>& triangles() const { return triangles_; }   // index triples
    const std::vector<unsigned char>& areas() const { return areas_; } // one per triangle
    const std::vector<Volume>& obstacles() const { return obstacles_; }
    int triangleCount() const { return static_cast<int>(areas_.size()); }
    bool empty() const { return areas_.empty(); }

    // The key of the baked mesh: every vertex, triangle, area, obstacle and setting, and
    // the version of the bake steps. The same scene gives the same key on every run.
    std::uint64_t hash(const NavBakeSettings& settings) const;

private:
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<unsigned char> areas_;
    std::vector<Volume> obstacles_;
};

}  // namespace sj
