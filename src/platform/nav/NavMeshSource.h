#pragma once
// Walkable ground declared by a scene object: boxes and planes, and triangles given by
// vertex and index lists, all in the object's own space. A NavMeshSurface bakes every
// enabled source of its scene (or of its own subtree) into its mesh.
//
//   { "class": "NavMeshSource", "boxes": [ { "center": [0, -0.5, 0], "size": [60, 1, 60] } ] }
//   { "class": "NavMeshSource", "vertices": [[0,0,0], [0,0,4], [4,0,0]], "triangles": [0, 1, 2],
//     "area": 3 }
//
// Triangles wind clockwise seen from their walkable side, as in the common engine.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavBox.h"

namespace sj {

class NavGeometry;

class NavMeshSource : public Component {
public:
    static void Describe(ClassBuilder<NavMeshSource>& c);

    std::vector<NavBox> boxes;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    int area = 0;                // 0..15; area 1 is never walkable

    // Adds the shapes, in world space, to `out`. Bad triangle data or area adds nothing
    // and returns false with `error` set.
    bool appendTo(NavGeometry& out, std::string& error) const;
};

}  // namespace sj
