/*
 * Gathers vertices, normals, texture coordinates, rig bytes and triangle indices in growing arrays
 * and copies them into a Mesh. Each primitive works out its points in local space, passes them
 * through the current frame, and hands them to vertex(), which also stamps the current rig part on
 * them. Faces then go through triangle(), which picks the winding from the vertex normals, so a
 * primitive needs correct normals but not a correct corner order. setPart() and setFrame() affect
 * only vertices added afterwards. The passes over the whole mesh, displace(), recomputeNormals()
 * and facet(), come after the primitives and before build(). The noise functions are separate and
 * keep no state.
 */
#include "art/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {
constexpr float kPi = 3.14159265358979f;

// Any unit vector across `d`.
Vector3 across(const Vector3& d) {
    // Crossing with an axis nearly parallel to `d` would give a vector close to zero, so a steep
    // `d` (|y| of 0.9 or more) is crossed with right instead of up. `d` must be of unit length for
    // the 0.9 to mean anything.
    Vector3 a = std::fabs(d.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(a, d).normalized();
}
}  // namespace

float artHash(int i, int seed) {
    // The arithmetic is unsigned so that the large products wrap around in a defined way; in
    // signed int the overflow would be undefined.
    unsigned h = static_cast<unsigned>(i) * 374761393u + static_cast<unsigned>(seed) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so both 0 and 1 can come out.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Hashes the four lattice corners around the point and blends between them, so neighbouring cells
// agree along their shared edge.
float artNoise(float x, float y, int seed) {
    // Rounds down rather than towards zero, so negative coordinates work too: x = -0.3 lies in
    // cell -1 at tx = 0.7.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep: the slope is zero at 0 and 1, which hides the creases that a linear blend would
    // show along the lattice lines.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto h = [seed](int a, int b) {
        return artHash(static_cast<int>((static_cast<unsigned>(a) * 73856093u) ^ (static_cast<unsigned>(b) * 19349663u)), seed);
    };
    const float a = h(ix, iy), b = h(ix + 1, iy), c = h(ix, iy + 1), d = h(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Adds octaves of halving strength and divides by the summed weights, so the result stays in 0..1:
// three octaves weigh 0.5, 0.25 and 0.125, and norm is 0.875. `octaves` must be at least 1, or
// this divides zero by zero.
float artFbm(float x, float y, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += artNoise(x, y, seed + i * 17) * amp;
        norm += amp;
        // A factor slightly off 2 keeps the lattices of successive octaves from lining up.
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// The setting stays in force until the next call, and loft() overwrites it with the parts of its
// own rings. A negative part2 means the vertex follows `part` alone.
void MeshBuilder::setPart(int part, int part2, float w) {
    part_ = static_cast<std::uint8_t>(std::clamp(part, 0, 255));
    part2_ = static_cast<std::uint8_t>(std::clamp(part2 < 0 ? part : part2, 0, 255));
    // Stores the blend as a byte, rounded to nearest: 0.5 becomes 128.
    weight_ = static_cast<std::uint8_t>(std::clamp(w, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Only the primitives apply the frame. vertex() takes finished coordinates, so a caller adding its
// own vertices has to transform them first.
void MeshBuilder::setFrame(const Vector3& origin, const Quaternion& rotation) {
    origin_ = origin;
    rotation_ = rotation;
}

// The arrays run in parallel, with one entry per vertex in three of them and four bytes in parts_
// (part, part2, weight, 0). They must grow together, because an index into one is used for all.
int MeshBuilder::vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    positions_.push_back(p);
    // A normal too short to normalise becomes up, so that triangle() still has a direction to
    // compare with.
    normals_.push_back(n.sqrMagnitude() > 1e-12f ? n.normalized() : Vector3::up());
    uvs_.push_back(uv);
    parts_.insert(parts_.end(), {part_, part2_, weight_, 0});
    return static_cast<int>(positions_.size()) - 1;
}

// Compares the geometric normal with the sum of the three vertex normals and swaps two corners
// when they point apart. The indices must already have been returned by vertex().
void MeshBuilder::triangle(int a, int b, int c) {
    const Vector3& pa = positions_[static_cast<size_t>(a)];
    const Vector3 face = Vector3::Cross(positions_[static_cast<size_t>(b)] - pa, positions_[static_cast<size_t>(c)] - pa);
    const Vector3 want = normals_[static_cast<size_t>(a)] + normals_[static_cast<size_t>(b)] + normals_[static_cast<size_t>(c)];
    // Such triangles arise normally, for instance where a cone's tip ring shrinks to one point.
    if (face.sqrMagnitude() < 1e-14f) return;  // degenerate: nothing to draw
    // Clockwise seen from the front: the cross product of the two edges points out.
    if (Vector3::Dot(face, want) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

// The corners must run round the outline in order, since the quad is split along the diagonal from
// a to c.
void MeshBuilder::quad(int a, int b, int c, int d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// Every face gets four vertices of its own, 24 in all, so the edges stay hard, and every face
// shows the whole of `uv`.
void MeshBuilder::box(const Vector3& center, const Vector3& size, const UvRect& uv) {
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const Vector3 n = axes[axis] * static_cast<float>(sign);
            // The face's two in-plane axes are the next two in cyclic order: for axis 1 (up) they
            // are forward and right.
            const Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const float hn = axis == 0 ? h.x : axis == 1 ? h.y : h.z;
            const float hu = (axis + 1) % 3 == 0 ? h.x : (axis + 1) % 3 == 1 ? h.y : h.z;
            const float hv = (axis + 2) % 3 == 0 ? h.x : (axis + 2) % 3 == 1 ? h.y : h.z;
            int idx[4];
            const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                const Vector3 p = center + n * hn + u * (hu * s[k][0]) + v * (hv * s[k][1]);
                idx[k] = vertex(place(p), turn(n), uv.at((s[k][0] + 1) * 0.5f, (s[k][1] + 1) * 0.5f));
            }
            // The corner order is the same for both signs; triangle() turns the faces that would
            // otherwise look inwards.
            quad(idx[0], idx[1], idx[2], idx[3]);
        }
}

void MeshBuilder::tube(const Vector3& from, const Vector3& to, float r0, float r1, int sides, const UvRect& uv,
                       bool caps, float squash) {
    const Vector3 d = (to - from).normalized();
    const Vector3 a = across(d), b = Vector3::Cross(d, a).normalized();
    const float len = (to - from).magnitude();
    // Tilts the side normals by the taper. Narrowing from 0.1 to 0 over a length of 0.4 gives
    // 0.25, a lean towards the thin end; a straight tube gives 0.
    const float slope = len > 1e-6f ? (r0 - r1) / len : 0;
    std::vector<int> ring0, ring1;
    // The loop includes i == sides, so the first and last vertices share a place but carry u = 0
    // and u = 1. Sharing one vertex would squeeze the texture backwards into the last side.
    for (int i = 0; i <= sides; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sides);
        const float ang = t * 2 * kPi;
        const Vector3 dir = a * std::cos(ang) + b * (std::sin(ang) * squash);
        // Squashing an ellipse scales its normals the opposite way, hence the division; the floor
        // of 0.05 avoids dividing by zero for a flat tube.
        const Vector3 n = (a * std::cos(ang) + b * (std::sin(ang) / std::max(squash, 0.05f)) + d * slope).normalized();
        ring0.push_back(vertex(place(from + dir * r0), turn(n), uv.at(t, 0)));
        ring1.push_back(vertex(place(to + dir * r1), turn(n), uv.at(t, 1)));
    }
    for (int i = 0; i < sides; ++i) quad(ring0[static_cast<size_t>(i)], ring0[static_cast<size_t>(i + 1)], ring1[static_cast<size_t>(i + 1)], ring1[static_cast<size_t>(i)]);
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        const Vector3 c = end == 0 ? from : to;
        const float r = end == 0 ? r0 : r1;
        // An end that has shrunk to a point has no area to close; this is how cone() gets its tip.
        if (r <= 1e-5f) continue;
        const Vector3 n = end == 0 ? -d : d;
        const int center = vertex(place(c), turn(n), uv.at(0.5f, end == 0 ? 0.0f : 1.0f));
        int prev = -1, firstIdx = -1;
        for (int i = 0; i <= sides; ++i) {
            const float ang = static_cast<float>(i) / static_cast<float>(sides) * 2 * kPi;
            // The rim is added again with the cap's flat normal, because reusing the side's
            // vertices would shade the edge as if it were round.
            const int v = vertex(place(c + (a * std::cos(ang) + b * (std::sin(ang) * squash)) * r), turn(n),
                                 uv.at(static_cast<float>(i) / static_cast<float>(sides), end == 0 ? 0.0f : 1.0f));
            if (prev >= 0) triangle(center, prev, v);
            if (firstIdx < 0) firstIdx = v;
            prev = v;
        }
    }
}

void MeshBuilder::ellipsoid(const Vector3& center, const Vector3& radii, int rings, int segments, const UvRect& uv,
                            float latFrom, float latTo) {
    std::vector<int> grid;
    // The cuts are given as heights relative to the radius, that is, sines of the latitude, so
    // asin turns them into angles: 0..1 becomes 0 to 90 degrees. A cut is left open, without a
    // cap.
    const float a0 = std::asin(std::clamp(latFrom, -1.0f, 1.0f)), a1 = std::asin(std::clamp(latTo, -1.0f, 1.0f));
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float lat = a0 + (a1 - a0) * t;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float lon = u * 2 * kPi;
            const Vector3 unit{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            const Vector3 p = center + Vector3::Scale(unit, radii);
            // The normal of an ellipsoid is the unit direction divided by the radii, not the
            // direction from the centre; the floor guards against a zero radius.
            const Vector3 n{unit.x / std::max(radii.x, 1e-4f), unit.y / std::max(radii.y, 1e-4f),
                            unit.z / std::max(radii.z, 1e-4f)};
            grid.push_back(vertex(place(p), turn(n), uv.at(u, t)));
        }
    }
    // Each row holds one vertex more than there are segments, for the texture seam, so the row
    // stride is segments + 1.
    const int w = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            quad(grid[static_cast<size_t>(r * w + s)], grid[static_cast<size_t>(r * w + s + 1)],
                 grid[static_cast<size_t>((r + 1) * w + s + 1)], grid[static_cast<size_t>((r + 1) * w + s)]);
}

void MeshBuilder::cone(const Vector3& base, const Vector3& tip, float radius, int sides, const UvRect& uv) {
    tube(base, tip, radius, 0.0f, sides, uv, true);
}

// Sets each ring across the line between its two neighbours, joins consecutive rings with quads
// and closes both ends with flat fans. The path must not run straight up or down, as `side` comes
// from a cross product with up.
void MeshBuilder::loft(const std::vector<LoftRing>& rings, int segments, const UvRect& uv) {
    if (rings.size() < 2) return;
    std::vector<std::vector<int>> idx(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        const LoftRing& r = rings[i];
        // An end ring has one neighbour and stands in for the other itself, so its direction is
        // that of the first or last stretch.
        const Vector3 prev = rings[i == 0 ? 0 : i - 1].center, next = rings[i + 1 < rings.size() ? i + 1 : i].center;
        Vector3 dir = (next - prev).normalized();
        // Catches neighbours at the same place, which give no direction.
        if (dir.sqrMagnitude() < 0.5f) dir = Vector3::forward();
        const Vector3 side = Vector3::Cross(Vector3::up(), dir).normalized();
        const Vector3 up = Vector3::Cross(dir, side).normalized();
        setPart(r.part, r.part2, r.blend);
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float ang = -kPi * 0.5f + t * 2 * kPi;  // starts under the belly
            float c = std::cos(ang), sn = std::sin(ang);
            // Only the lower half is scaled: halfHeight 0.15 with belly 0.12 reaches 0.15 up but
            // just 0.018 down.
            float y = sn * r.halfHeight * (sn < 0 ? r.belly : 1.0f);
            const float top = std::max(0.0f, sn);
            // The high power keeps the ridge narrow: 30 degrees from the top only about 18% of its
            // height is left.
            y += r.ridge * std::pow(top, 12.0f);
            const Vector3 p = r.center + side * (c * r.halfWidth) + up * y;
            // The normal is that of the plain ellipse; neither the ridge nor the change of size
            // along the body tilts it.
            const Vector3 n = (side * (c / std::max(r.halfWidth, 1e-3f)) +
                               up * (sn / std::max(r.halfHeight * (sn < 0 ? r.belly : 1.0f), 1e-3f)))
                                  .normalized();
            // Texture: u along the body, v from the belly (0) over the flank to the back (1).
            const float v = 1.0f - std::fabs(t * 2.0f - 1.0f);
            idx[i].push_back(vertex(place(p), turn(n), uv.at(r.along, v)));
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < segments; ++s)
            quad(idx[i][static_cast<size_t>(s)], idx[i][static_cast<size_t>(s + 1)],
                 idx[i + 1][static_cast<size_t>(s + 1)], idx[i + 1][static_cast<size_t>(s)]);
    // Closed ends.
    for (int end = 0; end < 2; ++end) {
        const size_t ri = end == 0 ? 0 : rings.size() - 1;
        const LoftRing& r = rings[ri];
        if (r.halfWidth < 1e-4f && r.halfHeight < 1e-4f) continue;
        // The cap faces away from the neighbouring ring, whichever end it is.
        const Vector3 other = rings[end == 0 ? 1 : rings.size() - 2].center;
        const Vector3 n = (r.center - other).normalized();
        setPart(r.part, r.part2, r.blend);
        const int c = vertex(place(r.center), turn(n), uv.at(r.along, 0.5f));
        for (int s = 0; s < segments; ++s) {
            const int a = idx[ri][static_cast<size_t>(s)], b = idx[ri][static_cast<size_t>(s + 1)];
            // These positions have already been through place(), so they are copied as they are;
            // placing them again would apply the frame twice.
            const int a2 = vertex(positions_[static_cast<size_t>(a)], turn(n), uvs_[static_cast<size_t>(a)]);
            const int b2 = vertex(positions_[static_cast<size_t>(b)], turn(n), uvs_[static_cast<size_t>(b)]);
            triangle(c, a2, b2);
        }
    }
}

void MeshBuilder::doubleSidedQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                  const UvRect& uv) {
    // The normal is taken at corner a. Each side gets four vertices of its own, since shared ones
    // could not carry opposite normals.
    Vector3 n = Vector3::Cross(b - a, d - a).normalized();
    for (int side = 0; side < 2; ++side) {
        const Vector3 nn = side == 0 ? n : -n;
        const int i0 = vertex(place(a), turn(nn), uv.at(0, 0));
        const int i1 = vertex(place(b), turn(nn), uv.at(1, 0));
        const int i2 = vertex(place(c), turn(nn), uv.at(1, 1));
        const int i3 = vertex(place(d), turn(nn), uv.at(0, 1));
        quad(i0, i1, i2, i3);
    }
}

// The function sees positions after the frame was applied. It should depend on the position alone,
// so that vertices duplicated at seams and hard edges move together and open no gaps.
void MeshBuilder::displace(const std::function<Vector3(const Vector3&)>& f) {
    for (auto& p : positions_) p = f(p);
}

void MeshBuilder::recomputeNormals() {
    std::vector<Vector3> acc(positions_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<size_t>(triangles_[i]), b = static_cast<size_t>(triangles_[i + 1]),
                   c = static_cast<size_t>(triangles_[i + 2]);
        // Left unnormalised on purpose: its length is twice the triangle's area, so large faces
        // weigh more in the average.
        const Vector3 f = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        acc[a] += f;
        acc[b] += f;
        acc[c] += f;
    }
    // A vertex without a usable face keeps the normal it had.
    for (size_t i = 0; i < acc.size(); ++i)
        if (acc[i].sqrMagnitude() > 1e-14f) normals_[i] = acc[i].normalized();
}

// Rebuilds all arrays with three fresh vertices per triangle, so vertex indices returned earlier
// are no longer valid.
void MeshBuilder::facet() {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint8_t> parts;
    std::vector<int> tris;
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const size_t idx[3] = {static_cast<size_t>(triangles_[i]), static_cast<size_t>(triangles_[i + 1]),
                               static_cast<size_t>(triangles_[i + 2])};
        const Vector3 f = Vector3::Cross(positions_[idx[1]] - positions_[idx[0]], positions_[idx[2]] - positions_[idx[0]]);
        if (f.sqrMagnitude() < 1e-14f) continue;
        for (size_t k : idx) {
            tris.push_back(static_cast<int>(p.size()));
            p.push_back(positions_[k]);
            n.push_back(f.normalized());
            uv.push_back(uvs_[k]);
            // parts_ has four bytes per vertex, so vertex k starts at k * 4.
            parts.insert(parts.end(), parts_.begin() + static_cast<long>(k * 4), parts_.begin() + static_cast<long>(k * 4 + 4));
        }
    }
    positions_ = std::move(p);
    normals_ = std::move(n);
    uvs_ = std::move(uv);
    parts_ = std::move(parts);
    triangles_ = std::move(tris);
}

// Copies the arrays, so the builder stays usable. The rig bytes do not go into the mesh; a caller
// that needs them takes parts() as well, with no vertices added in between.
void MeshBuilder::build(Mesh& mesh) const {
    mesh.vertices = positions_;
    mesh.normals = normals_;
    mesh.uv = uvs_;
    mesh.triangles = triangles_;
    mesh.markChanged();
}

std::vector<std::uint8_t> MeshBuilder::parts() const { return parts_; }

}  // namespace sj
