#pragma once
// Static ground made of triangles: `vertices` in the object's own space and `triangles`,
// three vertex indexes per triangle (either winding). Levels build their ground meshes in
// code and hand them over with setMesh; scene files may list the arrays directly.
//
// A mesh collider is always static, even under a Rigidbody: it follows its object's
// transform and never moves with a body. A mesh whose index count is not a multiple of
// three or that names a vertex that does not exist is refused with an error line and
// collides with nothing. The arrays are read when the collider is enabled and at once
// whenever setMesh is called; edit them through setMesh, not in place.
#include <vector>

#include "platform/physics/Collider.h"

namespace sj {

class MeshCollider : public Collider {
public:
    static void Describe(ClassBuilder<MeshCollider>& c);
    ColliderShape shape() const override;

    void setMesh(std::vector<Vector3> vertexList, std::vector<int> triangleList);

    std::vector<Vector3> vertices;
    std::vector<int> triangles;

private:
    unsigned revision_ = 0;
};

}  // namespace sj
