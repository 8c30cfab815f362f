#pragma once
// Builds the game's procedural meshes: vertices with normals and texture coordinates,
// triangles wound the engine's way (clockwise seen from the front), and for animated
// bodies the rig part each vertex follows. Primitives are placed in a frame (origin and
// rotation) and map their surface into a rectangle of the texture atlas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace sj {

class Mesh;

// A rectangle of texture space: u0..u1 by v0..v1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Vector2 at(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

// A cross-section of a lofted body: an ellipse around `center` in the plane across the
// loft's direction, `halfWidth` across and `halfHeight` up. `v` is the texture coordinate
// along the loft.
struct LoftRing {
    Vector3 center;
    float halfWidth = 0, halfHeight = 0;
    float along = 0;           // 0..1 along the body, the texture's u
    int part = 0, part2 = 0;   // rig parts, and the blend towards the second
    float blend = 0;
    float belly = 1;           // squashes the lower half (1: a full ellipse)
    float ridge = 0;           // a raised spine along the top
};

class MeshBuilder {
public:
    // Rig part of the vertices added from now on: `part`, blended towards `part2` by `w`.
    void setPart(int part, int part2 = -1, float w = 0);
    // Frame for the primitives: points are rotated by `rotation` and moved to `origin`.
    void setFrame(const Vector3& origin, const Quaternion& rotation = Quaternion::identity());

    int vertex(const Vector3& p, const Vector3& n, const Vector2& uv);
    // A triangle; turned, if needed, to face the way its vertex normals point.
    void triangle(int a, int b, int c);
    void quad(int a, int b, int c, int d);

    // Primitives, in the current frame.
    void box(const Vector3& center, const Vector3& size, const UvRect& uv);
    // A tapered tube from `from` to `to`, with caps.
    void tube(const Vector3& from, const Vector3& to, float radiusFrom, float radiusTo, int sides,
              const UvRect& uv, bool caps = true, float squash = 1);
    // An ellipsoid; `latFrom`/`latTo` in -1..1 cut it (0..1 is the upper half).
    void ellipsoid(const Vector3& center, const Vector3& radii, int rings, int segments, const UvRect& uv,
                   float latFrom = -1, float latTo = 1);
    void cone(const Vector3& base, const Vector3& tip, float radius, int sides, const UvRect& uv);
    // A body through the rings, along its own direction of travel; ends are closed.
    void loft(const std::vector<LoftRing>& rings, int segments, const UvRect& uv);
    // A flat two-sided strip (leaves, fronds, sails).
    void doubleSidedQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const UvRect& uv);

    size_t vertexCount() const { return positions_.size(); }
    // Moves the vertices (after building: displacement of rocks and terrain).
    void displace(const std::function<Vector3(const Vector3&)>& f);
    // Recomputes every normal from the faces (after displace).
    void recomputeNormals();
    // Gives every triangle its own vertices and flat normal: the faceted low-poly look.
    void facet();

    // Fills `mesh` (bumping its version); `parts` gets four bytes per vertex.
    void build(Mesh& mesh) const;
    std::vector<std::uint8_t> parts() const;

private:
    Vector3 place(const Vector3& p) const { return origin_ + rotation_ * p; }
    Vector3 turn(const Vector3& n) const { return (rotation_ * n).normalized(); }

    std::vector<Vector3> positions_, normals_;
    std::vector<Vector2> uvs_;
    std::vector<int> triangles_;
    std::vector<std::uint8_t> parts_;
    std::uint8_t part_ = 0, part2_ = 0, weight_ = 0;
    Vector3 origin_;
    Quaternion rotation_ = Quaternion::identity();
};

// Smooth value noise in 0..1, the same for the same input everywhere.
float artNoise(float x, float y, int seed = 0);
float artFbm(float x, float y, int octaves, int seed = 0);
// A number in 0..1 from an integer, for scattering.
float artHash(int i, int seed = 0);

}  // namespace sj
