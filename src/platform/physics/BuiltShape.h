#pragma once
// Internal to the physics folder. A collider's shape at its object's scale, and the Bullet
// shape built from it (kept behind a pointer so that no Bullet header leaks out).
#include <memory>
#include <string>

#include "platform/physics/ColliderShape.h"

class btCollisionShape;

namespace sj::physics {

// The sizes a shape has in the world: what decides whether it must be rebuilt.
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 dims;  // box: full sizes; sphere: (radius); capsule: (radius, height, axis)
    const void* meshData = nullptr;
    size_t meshVertexCount = 0, meshIndexCount = 0;
    unsigned meshRevision = 0;
    Vector3 meshScale;
    bool operator==(const ScaledShape&) const = default;
};

ScaledShape scaleShape(const ColliderShape& shape, const Vector3& lossyScale);

class BuiltShape {
public:
    // Null (with `error` set) when the shape cannot be built: a mesh with bad indexes.
    // Null without an error for an empty mesh.
    static std::unique_ptr<BuiltShape> build(const ScaledShape& scaled, const ColliderShape& shape,
                                             std::string& error);
    ~BuiltShape();
    BuiltShape(const BuiltShape&) = delete;
    BuiltShape& operator=(const BuiltShape&) = delete;

    btCollisionShape* get() const;

private:
    struct Parts;
    explicit BuiltShape(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace sj::physics
