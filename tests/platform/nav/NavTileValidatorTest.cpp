/*
 * Bakes a small tile, damages one value at a time in a copy of its bytes and checks that
 * validation refuses each copy with a message. The layout is worked out from the tile's own
 * header, so the edits land on the right record however many polygons the bake gives. Each damaged
 * copy is also offered to an empty tile set, which must turn it down too. The undamaged tile, and
 * one with a proper portal edge, must pass, so a validator that refuses everything would fail
 * here.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshTiles.h"

namespace sj::test {
namespace {

// A square of ground with a block in the middle: several polygons that border each other.
std::vector<unsigned char> bakedTile() {
    NavGeometry g;
    g.addTriangle({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, 0);
    g.addTriangle({-10, 0, -10}, {10, 0, 10}, {10, 0, -10}, 0);
    // The eight corners of a block 4 by 4 wide, from y = -1 to 3, so it passes right through the
    // ground and leaves a hole that the polygons have to go round.
    g.addObstacle({{-2, -1, -2}, {2, -1, -2}, {2, -1, 2}, {-2, -1, 2}, {-2, 3, -2}, {2, 3, -2}, {2, 3, 2}, {-2, 3, 2}});
    NavBakeResult r = NavMeshBaker::bake(g, NavBakeSettings{});
    EXPECT_TRUE(r.ok) << r.error;
    return r.data;
}

// Where each of the tile's arrays starts, as Detour lays them out.
struct Layout {
    explicit Layout(const std::vector<unsigned char>& d) {
        // The header comes first and is copied out, as the counts in it give the size of every
        // array that follows.
        std::memcpy(&h, d.data(), sizeof h);
        // Rounds up to a multiple of 4, as Detour aligns each array: 13 becomes 16 and 12 stays
        // 12.
        auto a4 = [](size_t x) { return (x + 3) & ~size_t{3}; };
        verts = a4(sizeof h);
        // A vertex is three floats, hence 12 bytes.
        polys = verts + a4(12 * static_cast<size_t>(h.vertCount));
        // The links and the detail vertices are not edited by a test, so their offsets are only
        // steps on the way to the later arrays.
        const size_t links = polys + a4(sizeof(dtPoly) * static_cast<size_t>(h.polyCount));
        details = links + a4(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount));
        const size_t detailVerts = details + a4(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount));
        tris = detailVerts + a4(12 * static_cast<size_t>(h.detailVertCount));
        bv = tris + a4(4 * static_cast<size_t>(h.detailTriCount));
    }
    dtMeshHeader h;
    size_t verts, polys, details, tris, bv;
};

// Copies the record out, changes it and copies it back, because the tile is plain bytes and not an
// array of T. The caller must see to it that a whole T fits at the offset.
template <class T>
void edit(std::vector<unsigned char>& d, size_t at, const std::function<void(T&)>& change) {
    T v;
    std::memcpy(&v, d.data() + at, sizeof v);
    change(v);
    std::memcpy(d.data() + at, &v, sizeof v);
}

// The first polygon edge that borders another polygon (inner) or nothing: {polygon, edge}.
std::pair<int, int> firstEdge(const std::vector<unsigned char>& d, const Layout& l, bool inner) {
    for (int i = 0; i < l.h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, d.data() + l.polys + sizeof p * static_cast<size_t>(i), sizeof p);
        // A neighbour entry is 0 for a border, carries DT_EXT_LINK for a portal to another tile,
        // and is otherwise the neighbour's index plus 1. With inner false, a portal would
        // therefore match as well as a border.
        for (int j = 0; j < p.vertCount; ++j)
            if ((p.neis[j] != 0 && !(p.neis[j] & DT_EXT_LINK)) == inner) return {i, j};
    }
    return {-1, -1};
}

TEST(NavTileValidator, ADamagedTileIsRefusedBeforeDetourSeesIt) {
    const std::vector<unsigned char> good = bakedTile();
    std::string error;
    ASSERT_TRUE(NavMeshTiles::validate(good.data(), good.size(), error)) << error;
    const Layout l(good);
    // The search for a stranger below needs a third polygon besides the owner of the edge and its
    // neighbour; with only two it would run past the end.
    ASSERT_GT(l.h.polyCount, 2);
    ASSERT_GT(l.h.bvNodeCount, 2);
    const auto [edgePoly, edge] = firstEdge(good, l, true);
    const auto [borderPoly, border] = firstEdge(good, l, false);
    ASSERT_GE(edgePoly, 0);
    ASSERT_GE(borderPoly, 0);
    const size_t polyB = l.polys + sizeof(dtPoly) * static_cast<size_t>(borderPoly);
    const size_t poly0 = l.polys, polyE = l.polys + sizeof(dtPoly) * static_cast<size_t>(edgePoly);
    const int polys = l.h.polyCount;
    // A polygon that is neither the edge's owner nor its neighbour.
    dtPoly owner;
    std::memcpy(&owner, good.data() + polyE, sizeof owner);
    // Neighbour entries count from 1, hence the minus 1. If polygon 0 owns the edge and its
    // neighbour is 1, the loop stops at 2.
    int stranger = 0;
    while (stranger == edgePoly || stranger == owner.neis[edge] - 1) ++stranger;

    using Damage = std::function<void(std::vector<unsigned char>&)>;
    struct Case {
        const char* what;
        Damage damage;
    };
    // Many of the values lie just past a limit: vertex index vertCount where the last is vertCount
    // - 1, 7 corners where a Detour polygon holds 6, and neighbour polys + 1, which stands for
    // polygon number polys. The bounding-volume skip is a negative index that would jump beyond
    // the last node.
    const Case cases[] = {
        {"vertex index", [&](auto& d) { edit<dtPoly>(d, poly0, [&](dtPoly& p) { p.verts[1] = static_cast<unsigned short>(l.h.vertCount); }); }},
        {"corner count", [&](auto& d) { edit<dtPoly>(d, poly0, [](dtPoly& p) { p.vertCount = 7; }); }},
        {"two corners", [&](auto& d) { edit<dtPoly>(d, poly0, [](dtPoly& p) { p.vertCount = 2; }); }},
        {"off-mesh type", [&](auto& d) { edit<dtPoly>(d, poly0, [](dtPoly& p) { p.setType(DT_POLYTYPE_OFFMESH_CONNECTION); }); }},
        {"neighbour index", [&](auto& d) { edit<dtPoly>(d, polyE, [&](dtPoly& p) { p.neis[edge] = static_cast<unsigned short>(polys + 1); }); }},
        {"own neighbour", [&](auto& d) { edit<dtPoly>(d, polyE, [&](dtPoly& p) { p.neis[edge] = static_cast<unsigned short>(edgePoly + 1); }); }},
        {"one-way neighbour", [&](auto& d) { edit<dtPoly>(d, polyE, [&](dtPoly& p) { p.neis[edge] = static_cast<unsigned short>(stranger + 1); }); }},
        {"portal side", [&](auto& d) { edit<dtPoly>(d, polyB, [&](dtPoly& p) { p.neis[border] = DT_EXT_LINK | 0x40; }); }},
        {"odd portal side", [&](auto& d) { edit<dtPoly>(d, polyB, [&](dtPoly& p) { p.neis[border] = DT_EXT_LINK | 3; }); }},
        {"corners crossed", [&](auto& d) { edit<dtPoly>(d, poly0, [](dtPoly& p) { std::swap(p.verts[0], p.verts[1]); }); }},
        {"vertex not a number", [&](auto& d) { edit<float>(d, l.verts + 4, [](float& f) { f = std::numeric_limits<float>::quiet_NaN(); }); }},
        {"header bounds", [&](auto& d) { edit<dtMeshHeader>(d, 0, [](dtMeshHeader& h) { h.bmax[1] = std::numeric_limits<float>::infinity(); }); }},
        {"detail triangles", [&](auto& d) { edit<dtPolyDetail>(d, l.details, [&](dtPolyDetail& p) { p.triBase = static_cast<unsigned>(l.h.detailTriCount); }); }},
        {"detail vertices", [&](auto& d) { edit<dtPolyDetail>(d, l.details, [&](dtPolyDetail& p) { p.vertBase = static_cast<unsigned>(l.h.detailVertCount); p.vertCount = 1; }); }},
        {"detail triangle index", [&](auto& d) { d[l.tris + 1] = 200; }},
        {"bounding-volume leaf", [&](auto& d) { edit<dtBVNode>(d, l.bv, [&](dtBVNode& n) { n.i = polys; }); }},
        {"bounding-volume skip", [&](auto& d) { edit<dtBVNode>(d, l.bv, [&](dtBVNode& n) { n.i = -(l.h.bvNodeCount + 1); }); }},
        {"bounding-volume scale", [&](auto& d) { edit<dtMeshHeader>(d, 0, [](dtMeshHeader& h) { h.bvQuantFactor = 0; }); }},
        {"off-mesh base", [&](auto& d) { edit<dtMeshHeader>(d, 0, [](dtMeshHeader& h) { h.offMeshBase = 0; }); }},
    };
    for (const Case& c : cases) {
        // Each case starts from the good tile, so the damage does not pile up and a refusal
        // belongs to this case alone.
        std::vector<unsigned char> bad = good;
        c.damage(bad);
        // Damage that happens to write the value already there would leave a good tile, and the
        // checks below would then blame the validator.
        ASSERT_NE(bad, good) << c.what;
        // Cleared so that a message left by the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(NavMeshTiles::validate(bad.data(), bad.size(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Nothing refused ever reaches the mesh.
        NavMeshTiles tiles;
        // 0 is Detour's reference for no tile.
        EXPECT_EQ(tiles.add(bad, error), 0u) << c.what;
    }
    NavMeshTiles tiles;
    EXPECT_NE(tiles.add(good, error), 0u) << error;
    // A border edge may be a portal on one of the four sides.
    std::vector<unsigned char> portal = good;
    // The low bits name the side, and the four straight sides are 0, 2, 4 and 6. So 4 passes here,
    // while 3 and 0x40 are refused above.
    edit<dtPoly>(portal, polyB, [&](dtPoly& p) { p.neis[border] = DT_EXT_LINK | 4; });
    EXPECT_TRUE(NavMeshTiles::validate(portal.data(), portal.size(), error)) << error;
}

}  // namespace
}  // namespace sj::test
