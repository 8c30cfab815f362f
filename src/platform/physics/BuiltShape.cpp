/*
 * Turns a collider's description into a Bullet shape in two stages. scaleShape() applies the
 * object's scale and yields a small comparable value, so a caller can tell by equality whether a
 * rebuild is needed. BuiltShape::build() then creates the Bullet shape from that value, and for a
 * mesh also reads the arrays in the original description. The result owns everything the Bullet
 * shape refers to and must outlive its use by Bullet.
 */
#include "platform/physics/BuiltShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sj::physics {
namespace {

// Shapes never get thinner than this, so that a zero size still gives a valid shape.
constexpr float kMinimumSize = 1e-3f;
constexpr float kBoxMargin = 0.04f;

// The argument order matters: std::max returns its first argument when the comparison fails, as it
// does with NaN.
float atLeast(float minimum, float v) { return std::max(minimum, v); }  // NaN gives minimum

Vector3 absolute(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

ScaledShape scaleShape(const ColliderShape& shape, const Vector3& lossyScale) {
    ScaledShape s;
    s.kind = shape.kind;
    // Mirroring must not give negative sizes, so boxes, spheres and capsules use the scale without
    // its signs.
    const Vector3 a = absolute(lossyScale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            s.dims = Vector3::Scale(absolute(shape.size), a);
            break;
        case ColliderShape::Kind::Sphere:
            // A ball cannot become an ellipsoid, so the largest axis decides: radius 0.5 at scale
            // (1, 3, 2) gives 1.5.
            s.dims = {std::fabs(shape.radius) * std::max({a.x, a.y, a.z}), 0, 0};
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(shape.direction, 0, 2);
            float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
            // The radius follows the larger of the two axes across the capsule. With direction 1,
            // radius 0.5, height 2 and scale (2, 3, 1), the result is radius 1 and height 6.
            float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z)
                                                                      : std::max(a.x, a.y);
            s.dims = {std::fabs(shape.radius) * across, std::fabs(shape.height) * along,
                      static_cast<float>(axis)};
            break;
        }
        case ColliderShape::Kind::Mesh:
            // The vertex array is known only by its address and count, so new coordinates in the
            // same array compare equal unless the revision changes.
            s.meshData = shape.vertices;
            s.meshVertexCount = shape.vertices ? shape.vertices->size() : 0;
            s.meshIndexCount = shape.triangles ? shape.triangles->size() : 0;
            s.meshRevision = shape.meshRevision;
            // Keeps the signs, unlike the other kinds: a mirrored object mirrors its mesh.
            s.meshScale = lossyScale;
            break;
    }
    return s;
}

struct BuiltShape::Parts {
    std::unique_ptr<btCollisionShape> shape;
    // Meshes: Bullet reads the arrays in place, so they live here.
    std::vector<btScalar> vertices;
    // A copy of the indexes, so the built shape does not depend on the collider's own array
    // staying unchanged.
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

BuiltShape::BuiltShape(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here because destroying parts_ needs the complete type Parts, which the header only
// declares.
BuiltShape::~BuiltShape() = default;
btCollisionShape* BuiltShape::get() const { return parts_->shape.get(); }

// Both arguments must describe the same collider: sizes come from `scaled`, mesh data from
// `shape`, whose two array pointers must be set for a mesh.
std::unique_ptr<BuiltShape> BuiltShape::build(const ScaledShape& scaled, const ColliderShape& shape,
                                              std::string& error) {
    auto parts = std::make_unique<Parts>();
    switch (scaled.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents, so a full size of 4 becomes 2; the minimum is applied to
            // the full size first.
            btVector3 half(atLeast(kMinimumSize, scaled.dims.x) * 0.5f,
                           atLeast(kMinimumSize, scaled.dims.y) * 0.5f,
                           atLeast(kMinimumSize, scaled.dims.z) * 0.5f);
            // The margin is at most half the smallest half extent: a slab 0.1 thick has a half
            // extent of 0.05 and gets a margin of 0.025 instead of 0.04.
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; thin slabs need a thinner one.
            box->setMargin(std::min(kBoxMargin, 0.5f * half[half.minAxis()]));
            parts->shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            parts->shape = std::make_unique<btSphereShape>(atLeast(kMinimumSize, scaled.dims.x));
            break;
        case ColliderShape::Kind::Capsule: {
            float radius = atLeast(kMinimumSize, scaled.dims.x);
            // Bullet wants the height without the caps: radius 0.5 and height 2 leave 1 between
            // the centres.
            float between = scaled.dims.y - 2 * radius;  // distance of the two cap centres
            int axis = static_cast<int>(scaled.dims.z);
            // Written as a negation so that NaN also ends up as a ball; a height of exactly twice
            // the radius does too.
            if (!(between > 0))
                parts->shape = std::make_unique<btSphereShape>(radius);
            else if (axis == 0)
                parts->shape = std::make_unique<btCapsuleShapeX>(radius, between);
            else if (axis == 2)
                parts->shape = std::make_unique<btCapsuleShapeZ>(radius, between);
            else
                parts->shape = std::make_unique<btCapsuleShape>(radius, between);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const std::vector<Vector3>& verts = *shape.vertices;
            const std::vector<int>& tris = *shape.triangles;
            // Leaves `error` untouched, so the caller can tell an empty mesh from a refused one.
            if (tris.empty()) return nullptr;
            if (tris.size() % 3 != 0) {
                error = "the triangle list holds " + std::to_string(tris.size()) +
                        " indexes, not a multiple of three";
                return nullptr;
            }
            // Bullet follows these indexes without checking them against the vertex count, so each
            // must be proved in range before the mesh is handed over.
            for (int i : tris) {
                if (i < 0 || static_cast<size_t>(i) >= verts.size()) {
                    error = "triangle index " + std::to_string(i) + " names no vertex (there are " +
                            std::to_string(verts.size()) + ")";
                    return nullptr;
                }
            }
            parts->vertices.reserve(verts.size() * 3);
            for (const Vector3& v : verts) {
                // The scale is baked into the vertices, so a change of scale needs a new build.
                Vector3 p = Vector3::Scale(v, scaled.meshScale);
                parts->vertices.insert(parts->vertices.end(), {p.x, p.y, p.z});
            }
            parts->indices = tris;
            // Bullet keeps the two data pointers, so both vectors must be filled before this and
            // never resized afterwards. The strides are three indexes per triangle and three
            // scalars per vertex.
            parts->mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(tris.size() / 3), parts->indices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(verts.size()), parts->vertices.data(),
                3 * static_cast<int>(sizeof(btScalar)));
            parts->shape = std::make_unique<btBvhTriangleMeshShape>(parts->mesh.get(), true);
            break;
        }
    }
    return std::unique_ptr<BuiltShape>(new BuiltShape(std::move(parts)));
}

}  // namespace sj::physics
