/*
 * Turns a source's boxes and triangles into world-space triangles whose winding tells which side
 * is walkable. appendTo checks the area and all indices first, then adds boxes through addBox and
 * addQuad, then the listed triangles. Boxes get their winding by comparing normals with an outward
 * direction, while listed triangles keep the order they were given unless the scale mirrors them.
 */
#include "platform/nav/NavMeshSource.h"

#include <array>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/nav/NavGeometry.h"

namespace sj {
namespace {

// The length is not normalised, as only the direction is used. For (0,0,0), (0,0,4), (4,0,0) it
// gives (0,16,0), which points up.
Vector3 recastNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Vector3::Cross(b - a, c - a);
}

// Adds a quad as two triangles whose normal agrees with `outward`.
void addQuad(NavGeometry& out, const Vector3& a, const Vector3& b, const Vector3& c,
             const Vector3& d, const Vector3& outward, int area) {
    if (Vector3::Dot(recastNormal(a, b, c), outward) >= 0) {
        out.addTriangle(a, b, c, area);
        out.addTriangle(a, c, d, area);
    } else {
        // Swapping the last two corners of each triangle turns both normals over and keeps the
        // shared diagonal a-c.
        out.addTriangle(a, c, b, area);
        out.addTriangle(a, d, c, area);
    }
}

void addBox(NavGeometry& out, const Transform& t, const NavBox& box, int area) {
    const Vector3 h{std::fabs(box.size.x) * 0.5f, std::fabs(box.size.y) * 0.5f,
                    std::fabs(box.size.z) * 0.5f};
    // Corner i has +x when bit 0 is set, +y with bit 1, +z with bit 2.
    std::array<Vector3, 8> w;
    for (int i = 0; i < 8; ++i) {
        Vector3 local{box.center.x + ((i & 1) ? h.x : -h.x), box.center.y + ((i & 2) ? h.y : -h.y),
                      box.center.z + ((i & 4) ? h.z : -h.z)};
        w[static_cast<size_t>(i)] = t.TransformPoint(local);
    }
    const Vector3 mid = t.TransformPoint(box.center);
    auto face = [&](int a, int b, int c, int d) {
        // Outward runs from the box's centre to the face's centre, both in world space, so it
        // holds under rotation and mirroring alike.
        const Vector3 centre = (w[size_t(a)] + w[size_t(b)] + w[size_t(c)] + w[size_t(d)]) * 0.25f;
        addQuad(out, w[size_t(a)], w[size_t(b)], w[size_t(c)], w[size_t(d)], centre - mid, area);
    };
    // With no height the top and bottom faces coincide with the centre, so there is no outward
    // direction to compare with.
    if (h.y == 0) {
        // A plane: walked on from whichever side faces up in the world.
        addQuad(out, w[0], w[1], w[5], w[4], Vector3::up(), area);
        return;
    }
    // Each list must go around the rim of its face, since addQuad splits along the first and third
    // corner: 2, 3, 7, 6 visits (-x,-z), (+x,-z), (+x,+z), (-x,+z).
    face(2, 3, 7, 6);  // top
    face(0, 1, 5, 4);  // bottom
    face(0, 2, 6, 4);  // -x
    face(1, 3, 7, 5);  // +x
    face(0, 1, 3, 2);  // -z
    face(4, 5, 7, 6);  // +z
}

}  // namespace

void NavMeshSource::Describe(ClassBuilder<NavMeshSource>& c) {
    c.field("boxes", &NavMeshSource::boxes)
        .field("vertices", &NavMeshSource::vertices)
        .field("triangles", &NavMeshSource::triangles)
        .field("area", &NavMeshSource::area);
}

bool NavMeshSource::appendTo(NavGeometry& out, std::string& error) const {
    if (area < 0 || area >= NavGeometry::kAreaCount) {
        error = "area " + std::to_string(area) + " is not between 0 and " +
                std::to_string(NavGeometry::kAreaCount - 1);
        return false;
    }
    if (triangles.size() % 3 != 0) {
        error = "triangles must hold three indices per triangle";
        return false;
    }
    // Every index is checked before the first shape is added, so a bad one cannot leave half a
    // source in out.
    for (int i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            error = "triangle index " + std::to_string(i) + " has no vertex";
            return false;
        }
    }
    const Transform& t = transform();
    for (const NavBox& box : boxes) addBox(out, t, box, area);
    // A mirroring scale turns the winding over; turn it back so up stays up.
    const Vector3 s = t.lossyScale();
    // An odd number of negative axes mirrors: (-1,1,1) gives -1, while (-1,1,-1) gives 1 and is
    // merely a half turn.
    const bool mirrored = s.x * s.y * s.z < 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 a = t.TransformPoint(vertices[static_cast<size_t>(triangles[i])]);
        const Vector3 b = t.TransformPoint(vertices[static_cast<size_t>(triangles[i + 1])]);
        const Vector3 c = t.TransformPoint(vertices[static_cast<size_t>(triangles[i + 2])]);
        if (mirrored)
            out.addTriangle(a, c, b, area);
        else
            out.addTriangle(a, b, c, area);
    }
    return true;
}

}  // namespace sj
