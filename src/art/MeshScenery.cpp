/*
 * Builds the static scenery meshes from formulas instead of loading them. Each builder gathers
 * vertices and faces in its own local MeshBuilder and ends with finish, which writes the geometry
 * into the caller's mesh and labels it with its recipe name. No state passes between builders, so
 * they can run in any order. The ground is the one shape with a second use: its height function
 * shapes the beach mesh and also answers height queries from outside.
 */
#include "art/MeshScenery.h"

#include <cmath>

#include "art/MeshBuilder.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {
constexpr float kPi = 3.14159265358979f;

// A flat grid across x and z, `cells` squares a side, with heights from `height`.
template <class F>
void grid(MeshBuilder& b, float size, int cells, float uvScale, F height) {
    // Vertex indices row by row: the point in column i of row j is at j * w + i, which the quads
    // below rely on.
    std::vector<int> idx;
    const float step = size / static_cast<float>(cells);
    // Both loops include the end, since a row of n squares has n + 1 points: the beach's 60 cells
    // make 61 x 61 = 3721 vertices.
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float x = -size * 0.5f + static_cast<float>(i) * step;
            const float z = -size * 0.5f + static_cast<float>(j) * step;
            const float y = height(x, z);
            const float e = 0.25f;
            // The normal comes from height differences 0.25 m to either side, so it follows the
            // formula and not the size of the cells. Level ground gives (0, 0.5, 0), which
            // normalises to straight up. Vertices on the border sample just outside the grid, so
            // height must accept such points.
            const Vector3 n = Vector3{height(x - e, z) - height(x + e, z), 2 * e, height(x, z - e) - height(x, z + e)}.normalized();
            // Texture coordinates follow position, one unit per uvScale metres: the beach runs
            // from -10 to 10, so its texture has to wrap.
            idx.push_back(b.vertex({x, y, z}, n, {x / uvScale, z / uvScale}));
        }
    const int w = cells + 1;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            b.quad(idx[static_cast<size_t>(j * w + i)], idx[static_cast<size_t>(j * w + i + 1)],
                   idx[static_cast<size_t>((j + 1) * w + i + 1)], idx[static_cast<size_t>((j + 1) * w + i)]);
}

void finish(MeshBuilder& b, Mesh& mesh, const char* recipe) {
    b.build(mesh);
    mesh.recipe = recipe;
}

}  // namespace

// Measures d, the distance along z from a wavy shoreline, and picks one of three slopes by it. The
// pieces meet closely: both sides give 0.24 at d = 0, and at d = -22 the shore reaches 0.504 where
// the dunes start from 0.5. Before the bumps are added, the sand passes below y = 0 at d = 1.5.
// Change a slope and its neighbour's constant has to change too.
float beachHeight(float x, float z) {
    const float shore = 2.5f * std::sin(x * 0.07f) + 1.5f * (artNoise(x * 0.05f, 3.1f, 5) - 0.5f);
    const float d = z - shore;  // > 0 towards the sea
    float h;
    if (d > 0)
        h = 0.24f - d * 0.16f;                          // under the sea
    else if (d > -22)
        h = 0.24f + 0.012f * -d;                         // the flat shore
    else
        h = 0.5f + (-d - 22) * 0.09f;                   // dunes inland
    // The sea bed levels out from d = 20.25, where 0.24 - 0.16 * d reaches -3. The bumps come
    // after this limit, so the final height can dip slightly below it.
    h = std::max(h, -3.0f);
    h += (artFbm(x * 0.12f, z * 0.12f, 3, 9) - 0.5f) * (d < -22 ? 0.8f : 0.08f);
    return h;
}

void buildBeach(Mesh& mesh) {
    MeshBuilder b;
    grid(b, 100, 60, 5, [](float x, float z) { return beachHeight(x, z); });
    finish(b, mesh, "beach");
}

void buildWater(Mesh& mesh) {
    MeshBuilder b;
    grid(b, 200, 48, 12, [](float, float) { return 0.0f; });
    finish(b, mesh, "water");
}

void buildGrass(Mesh& mesh) {
    MeshBuilder b;
    // The lawn: a ring of irregular radius around a centre, a little above the ground.
    const int n = 24;
    // The centre is 6 cm higher than the rim, which makes the lawn a very low dome, while every
    // lawn normal stays straight up.
    const int c = b.vertex({0, 0.08f, 0}, Vector3::up(), {0, 0});
    std::vector<int> edge;
    for (int i = 0; i <= n; ++i) {
        // i % n brings the last rim point back to angle 0, so it repeats the first one exactly and
        // the fan closes without a crack.
        const float a = static_cast<float>(i % n) / n * 2 * kPi;
        // The noise is read along a circle, not along the angle itself, so the radius also comes
        // back to its starting value after a full turn.
        const float r = 5.0f + 1.6f * artNoise(std::cos(a) * 2 + 3, std::sin(a) * 2 + 3, 4);
        edge.push_back(b.vertex({std::cos(a) * r, 0.02f, std::sin(a) * r}, Vector3::up(), {std::cos(a) * r / 3, std::sin(a) * r / 3}));
    }
    for (int i = 0; i < n; ++i) b.triangle(c, edge[static_cast<size_t>(i)], edge[static_cast<size_t>(i + 1)]);
    // Tufts of crossed blades. Their normals lean up, so they light much like the lawn
    // they grow from instead of going dark where the sun grazes them.
    for (int t = 0; t < 90; ++t) {
        // The square root spreads the tufts evenly by area; a plain random radius would crowd them
        // at the centre.
        const float a = artHash(t, 1) * 2 * kPi, r = std::sqrt(artHash(t, 2)) * 5.2f;
        const Vector3 base{std::cos(a) * r, 0.04f, std::sin(a) * r};
        const float h = 0.16f + 0.2f * artHash(t, 3);
        for (int k = 0; k < 3; ++k) {
            const float ang = static_cast<float>(k) * kPi / 3 + artHash(t, 4);
            const Vector3 dir{std::cos(ang) * 0.09f, 0, std::sin(ang) * 0.09f};
            const Vector3 lean{artHash(t, 5) * 0.12f - 0.06f, 0, artHash(t, 6) * 0.12f - 0.06f};
            // Lean and height depend on the tuft alone, so its three blades share one tip.
            const Vector3 p0 = base - dir, p1 = base + dir, p2 = base + lean + Vector3{0, h, 0};
            const Vector3 face = Vector3::Cross(p1 - p0, p2 - p0).normalized();
            for (int side = 0; side < 2; ++side) {
                // Each side gets its own vertices because its normal differs. For an upright blade
                // the sum is one part sideways to two parts up, which normalises to an upward
                // share of about 0.89 on both sides.
                const Vector3 bladeNormal = ((side == 0 ? face : -face) + Vector3::up() * 2.0f).normalized();
                const int i0 = b.vertex(p0, bladeNormal, {0.2f, 0.1f});
                const int i1 = b.vertex(p1, bladeNormal, {0.3f, 0.1f});
                b.triangle(i0, i1, b.vertex(p2, bladeNormal, {0.25f, 0.9f}));
            }
        }
    }
    finish(b, mesh, "grass");
}

void buildPalm(Mesh& mesh) {
    MeshBuilder b;
    const UvRect bark{0.0f, 0.0f, 0.45f, 4.0f}, leaf{0.5f, 0.0f, 1.0f, 1.0f};
    // The trunk bends towards +x as it rises.
    auto trunk = [](float t) { return Vector3{1.3f * t * t, 6.8f * t, 0.2f * t * t}; };
    const int segments = 7;
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) / segments, t1 = static_cast<float>(i + 1) / segments;
        // Each straight piece runs 5% past its end into the next, which covers the gaps that would
        // open on the outside of the bend. The radius narrows from 0.22 to 0.13, and v advances by
        // 4 over the whole trunk.
        b.tube(trunk(t0), trunk(t1) + (trunk(t1) - trunk(t0)) * 0.05f, 0.22f - 0.09f * t0, 0.22f - 0.09f * t1, 7,
               {bark.u0, t0 * 4, bark.u1, t1 * 4}, i == 0);
    }
    const Vector3 top = trunk(1);
    for (int k = 0; k < 3; ++k) {
        // 2.1 radians is close to a third of a turn, so the three nuts surround the trunk just
        // below its top.
        const float a = static_cast<float>(k) * 2.1f;
        b.ellipsoid(top + Vector3{std::cos(a) * 0.16f, -0.25f, std::sin(a) * 0.16f}, Vector3::one() * 0.13f, 3, 6,
                    {0.02f, 0.9f, 0.1f, 0.98f});
    }
    // Fronds: drooping strips, each a chain of two-sided quads that narrows to a point.
    const int fronds = 9;
    for (int f = 0; f < fronds; ++f) {
        const float a = static_cast<float>(f) / fronds * 2 * kPi + artHash(f, 8) * 0.4f;
        const Vector3 out{std::cos(a), 0, std::sin(a)};
        // The outward direction turned by a quarter in the ground plane: still of unit length, so
        // w below is a true half width in metres.
        const Vector3 side{-out.z, 0, out.x};
        const float length = 2.6f + 0.8f * artHash(f, 9);
        const float rise = 0.6f + 0.4f * artHash(f, 10);
        Vector3 prevL, prevR;
        const int steps = 5;
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / steps;
            // The sine lifts the frond near the crown and the squared term pulls it down further
            // out. At the tip a rise of 0.6 gives 0.57 - 1.6, about 1.03 m below the crown.
            const Vector3 spine = top + out * (length * t) + Vector3{0, rise * std::sin(t * kPi * 0.6f) - 1.6f * t * t, 0};
            // The limit of 1 holds the sine at zero at the tip, where t * 1.1 + 0.05 would be
            // 1.15. Without it the width would turn negative and the two edges would cross over.
            const float w = 0.55f * std::sin(kPi * std::min(1.0f, t * 1.1f + 0.05f));
            const Vector3 droop{0, -0.2f * w, 0};
            const Vector3 l = spine - side * w + droop, r = spine + side * w + droop;
            // The first step only records its edges; the six steps make five quads.
            if (s > 0) {
                const float t0 = static_cast<float>(s - 1) / steps;
                b.doubleSidedQuad(prevL, prevR, r, l, {leaf.u0, t0, leaf.u1, t});
            }
            prevL = l;
            prevR = r;
        }
    }
    finish(b, mesh, "palm");
}

void buildRock(Mesh& mesh) {
    MeshBuilder b;
    b.ellipsoid({0, 0.35f, 0}, {0.85f, 0.6f, 0.75f}, 5, 8, {0, 0, 2, 1.5f});
    b.displace([](const Vector3& p) {
        // The noise depends on position only, so vertices that share a place move together and the
        // surface does not split.
        const float n = artFbm(p.x * 1.7f + 2.0f, p.z * 1.7f + p.y * 1.3f, 3, 21) - 0.5f;
        // The push is along the line from the ellipsoid's centre at y = 0.35; move that centre and
        // this offset has to follow.
        Vector3 q = p + Vector3{p.x, p.y - 0.35f, p.z}.normalized() * (n * 0.45f);
        // Flattens the underside, which would otherwise reach about y = -0.25, and leaves it
        // slightly below the ground so no gap shows.
        q.y = std::max(q.y, -0.05f);
        return q;
    });
    // Runs after the displacement, so the facets follow the final shape.
    b.facet();
    finish(b, mesh, "rock");
}

void buildHut(Mesh& mesh) {
    MeshBuilder b;
    const UvRect wood{0.0f, 0.0f, 0.5f, 1.0f}, thatch{0.5f, 0.0f, 1.0f, 1.0f}, dark{0.02f, 0.02f, 0.05f, 0.05f};
    b.box({0, 0.15f, 0}, {3.4f, 0.3f, 3.4f}, wood);  // the floor on stilts
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -1.5f : 1.5f, z = i < 2 ? -1.5f : 1.5f;
        b.box({x, 0.0f, z}, {0.2f, 0.5f, 0.2f}, wood);
    }
    b.box({0, 1.4f, 0}, {3.0f, 2.2f, 3.0f}, {0.0f, 0.0f, 1.5f, 1.0f});
    // Door and window reach from z = 1.49 to 1.53, through the wall face at 1.5, so they stand in
    // front of it and do not flicker against it.
    b.box({0, 1.1f, 1.51f}, {0.9f, 1.6f, 0.04f}, dark);  // the doorway
    b.box({-0.95f, 1.6f, 1.51f}, {0.55f, 0.5f, 0.04f}, dark);
    // Roof: a four-sided pyramid with eaves over the walls.
    const Vector3 apex{0, 4.1f, 0};
    // The eaves hang at 2.35, lower than the wall tops at 2.5, which hides the opening between
    // walls and slope from a level view.
    const float e = 2.2f, y = 2.35f;
    const Vector3 corners[4] = {{-e, y, -e}, {e, y, -e}, {e, y, e}, {-e, y, e}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = corners[i], c = corners[(i + 1) % 4];
        const Vector3 n = Vector3::Cross(c - a, apex - a).normalized();
        // An outward normal points the same way as the edge's midpoint seen from the origin, so
        // this test is right whatever sign the cross product gives.
        const Vector3 out = Vector3::Dot(n, (a + c) * 0.5f) > 0 ? n : -n;
        const int i0 = b.vertex(a, out, thatch.at(0, 0));
        const int i1 = b.vertex(c, out, thatch.at(1, 0));
        const int i2 = b.vertex(apex, out, thatch.at(0.5f, 1));
        b.triangle(i0, i1, i2);
        // The underside has its own vertices with the opposite normal, so the eaves are lit
        // correctly from below.
        const int j0 = b.vertex(a, -out, thatch.at(0, 0));
        const int j1 = b.vertex(c, -out, thatch.at(1, 0));
        const int j2 = b.vertex(apex, -out, thatch.at(0.5f, 1));
        b.triangle(j0, j1, j2);
    }
    finish(b, mesh, "hut");
}

void buildCityBlock(Mesh& mesh) {
    MeshBuilder b;
    b.box({0, 0.1f, 0}, {20, 0.2f, 20}, {0.0f, 0.9f, 0.1f, 1.0f});  // pavement
    struct Building {
        float x, z, w, d, h;
        int style;
    };
    static constexpr Building buildings[] = {
        {-5, -5, 8, 8, 14, 0}, {5, -5.5f, 7, 7, 22, 1}, {-5, 5, 8, 7, 9, 2}, {5.5f, 5, 7, 8, 17, 3}};
    for (const Building& bd : buildings) {
        // Each style is a column of the facade texture; windows repeat every 3 m.
        const float u0 = static_cast<float>(bd.style) * 0.25f;
        // Rounding keeps a whole number of steps: a building 8 m wide gets round(2.67) = 3
        // columns, and 14 m of height gets 5 steps of 0.125. The width sets the count for the
        // depth sides too.
        const UvRect face{u0, 0.0f, u0 + 0.25f * std::round(bd.w / 3), std::round(bd.h / 3) * 0.125f};
        b.box({bd.x, 0.2f + bd.h * 0.5f, bd.z}, {bd.w, bd.h, bd.d}, face);
        b.box({bd.x, 0.2f + bd.h + 0.15f, bd.z}, {bd.w + 0.3f, 0.3f, bd.d + 0.3f}, {0.0f, 0.9f, 0.1f, 1.0f});
    }
    finish(b, mesh, "city_block");
}

void buildBoat(Mesh& mesh) {
    MeshBuilder b;
    // The hull: the lower half of a long ellipsoid, open at the top (drawn from both sides).
    b.ellipsoid({0, 0.45f, 0}, {0.85f, 0.65f, 2.25f}, 5, 14, {0.0f, 0.0f, 1.0f, 0.5f}, -1.0f, 0.0f);
    // Both benches sit just under the rim at 0.45 and are narrower than the hull at their place.
    b.box({0, 0.4f, 0.6f}, {1.5f, 0.06f, 0.3f}, {0.0f, 0.6f, 1.0f, 0.7f});
    b.box({0, 0.4f, -0.8f}, {1.4f, 0.06f, 0.3f}, {0.0f, 0.6f, 1.0f, 0.7f});
    b.tube({-0.7f, 0.5f, 0.0f}, {-1.6f, 0.05f, -0.5f}, 0.03f, 0.03f, 4, {0.0f, 0.6f, 1.0f, 0.7f});
    b.box({-1.6f, 0.05f, -0.5f}, {0.06f, 0.02f, 0.35f}, {0.0f, 0.6f, 1.0f, 0.7f});
    finish(b, mesh, "boat");
}

void buildCoin(Mesh& mesh) {
    MeshBuilder b;
    b.tube({0, 0, -0.035f}, {0, 0, 0.035f}, 0.3f, 0.3f, 18, {0.0f, 0.0f, 1.0f, 0.1f}, false);
    // Faces with the coin's picture, and a raised rim.
    for (int side = -1; side <= 1; side += 2) {
        const float z = static_cast<float>(side) * 0.035f;
        // The face has its own vertices, apart from the tube's, so its flat normal meets the rim's
        // at a hard edge.
        const int c = b.vertex({0, 0, z}, {0, 0, static_cast<float>(side)}, {0.5f, 0.5f});
        std::vector<int> ring;
        for (int i = 0; i <= 18; ++i) {
            const float a = static_cast<float>(i) / 18 * 2 * kPi;
            ring.push_back(b.vertex({std::cos(a) * 0.3f, std::sin(a) * 0.3f, z}, {0, 0, static_cast<float>(side)},
                                    {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
        }
        for (int i = 0; i < 18; ++i) b.triangle(c, ring[static_cast<size_t>(i)], ring[static_cast<size_t>(i + 1)]);
    }
    finish(b, mesh, "coin");
}

void buildCube(Mesh& mesh) {
    MeshBuilder b;
    // Centred on the origin, so it reaches 0.5 below y = 0.
    b.box({0, 0, 0}, {1, 1, 1}, {});
    finish(b, mesh, "cube");
}

void buildQuad(Mesh& mesh) {
    MeshBuilder b;
    const int a = b.vertex({-0.5f, -0.5f, 0}, Vector3::back(), {0, 0});
    const int c = b.vertex({-0.5f, 0.5f, 0}, Vector3::back(), {0, 1});
    const int d = b.vertex({0.5f, 0.5f, 0}, Vector3::back(), {1, 1});
    const int e = b.vertex({0.5f, -0.5f, 0}, Vector3::back(), {1, 0});
    b.quad(a, c, d, e);
    finish(b, mesh, "quad");
}

void buildSphere(Mesh& mesh) {
    MeshBuilder b;
    b.ellipsoid({0, 0, 0}, Vector3::one() * 0.5f, 8, 16, {});
    finish(b, mesh, "sphere");
}

}  // namespace sj
