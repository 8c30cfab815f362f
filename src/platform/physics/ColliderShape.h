#pragma once
// The plain description of a collider's shape that each collider class hands to the physics
// world: which kind, its sizes in the object's own space, and for meshes the triangles.
#include <vector>

#include "platform/core/Vector3.h"

namespace sj {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 size;         // box: full edge lengths
    float radius = 0;     // sphere and capsule
    float height = 0;     // capsule: end to end, caps included
    int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;     // mesh: three vertex indexes per triangle
    unsigned meshRevision = 0;                       // mesh: changes when the triangles change
};

}  // namespace sj
