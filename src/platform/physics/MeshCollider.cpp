/*
 * Hands out pointers to its own arrays instead of copies, so a ColliderShape from here is valid
 * only while this collider lives.
 */
#include "platform/physics/MeshCollider.h"

#include <utility>

namespace sj {

void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) {
    describeCommon(c);
    c.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.meshRevision = revision_;
    return s;
}

void MeshCollider::setMesh(std::vector<Vector3> vertexList, std::vector<int> triangleList) {
    vertices = std::move(vertexList);
    triangles = std::move(triangleList);
    // Must precede refreshNow(): a new mesh with the same counts would otherwise compare equal and
    // not be rebuilt.
    ++revision_;
    refreshNow();
}

}  // namespace sj
