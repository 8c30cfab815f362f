/*
 * Collects bake input in flat arrays and digests it into a key. Triangles share no vertices: each
 * appends three of its own, one index triple and one area. Obstacles are reduced to an outline and
 * a height span. The hash follows insertion order, so the same shapes added in another order give
 * another key.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <array>

#include "platform/nav/NavHash.h"

namespace sj {
namespace {

// Bumped whenever the bake steps change, so that every file baked before is stale.
constexpr std::int32_t kBakeStepsVersion = 1;

// Twice the signed area of o, a, b: positive for a left turn, 0 on a line. (0,0), (1,0), (0,1)
// gives 1.
double cross(const float* o, const float* a, const float* b) {
    return static_cast<double>(a[0] - o[0]) * (b[1] - o[1]) -
           static_cast<double>(a[1] - o[1]) * (b[0] - o[0]);
}

}  // namespace

void NavGeometry::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    const int base = static_cast<int>(vertices_.size() / 3);
    for (const Vector3* v : {&a, &b, &c}) {
        vertices_.push_back(v->x);
        vertices_.push_back(v->y);
        vertices_.push_back(v->z);
    }
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
    // Keeps the area in 0..15: 20 is stored as 15.
    areas_.push_back(static_cast<unsigned char>(std::clamp(area, 0, kAreaCount - 1)));
}

void NavGeometry::addObstacle(const std::vector<Vector3>& corners) {
    if (corners.empty()) return;
    // Convex hull of the corners seen from above (monotone chain), counter-clockwise.
    std::vector<std::array<float, 2>> pts;
    Volume v;
    v.minY = v.maxY = corners.front().y;
    for (const Vector3& c : corners) {
        pts.push_back({c.x, c.z});
        v.minY = std::min(v.minY, c.y);
        v.maxY = std::max(v.maxY, c.y);
    }
    // The chain needs points ordered by x, then z. An upright box's eight corners leave four
    // points here.
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return;  // a volume without area seen from above cuts nothing
    std::vector<std::array<float, 2>> hull(2 * pts.size());
    size_t k = 0;
    // Lower half, left to right; `<= 0` also drops points lying on a straight edge.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2].data(), hull[k - 1].data(), pts[i].data()) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper half, back to the start; t keeps the finished lower half from being popped.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2].data(), hull[k - 1].data(), pts[i - 1].data()) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The walk ends on its first point again, so that repeat is dropped.
    hull.resize(k - 1);
    if (hull.size() < 3) return;
    for (const auto& p : hull) {
        v.outline.push_back(p[0]);
        v.outline.push_back(p[1]);
    }
    obstacles_.push_back(std::move(v));
}

std::uint64_t NavGeometry::hash(const NavBakeSettings& s) const {
    NavHash h;
    h.i32(kBakeStepsVersion);
    for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.voxelSize,
                    s.minRegionArea})
        h.f32(f);
    // Hashing the count first keeps values from passing unnoticed from one list to the next.
    h.u64(vertices_.size());
    for (float f : vertices_) h.f32(f);
    h.u64(triangles_.size());
    for (int i : triangles_) h.i32(i);
    h.bytes(areas_.data(), areas_.size());
    h.u64(obstacles_.size());
    for (const Volume& v : obstacles_) {
        h.u64(v.outline.size());
        for (float f : v.outline) h.f32(f);
        h.f32(v.minY);
        h.f32(v.maxY);
    }
    return h.value();
}

}  // namespace sj
