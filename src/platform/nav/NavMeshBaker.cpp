/*
 * Turns triangles and obstacle volumes into one packed Detour tile by running the Recast steps in
 * a fixed order, each working on the result of the one before: voxel grid, compact grid, regions,
 * contours, polygons, height detail. Area numbers are carried through the grids and end as polygon
 * flags. The first step that fails ends the bake with a message, and no partial data is returned.
 */
#include "platform/nav/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "platform/core/Mathf.h"

namespace sj {
namespace {

// Recast reports its failures through a context; keep the first error for the caller.
class BakeContext : public rcContext {
public:
    // `true` switches logging on; without it rcContext would drop messages before they reach
    // doLog.
    BakeContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

// Recast objects must go back through Recast's own free functions. As unique_ptr deleters these
// also cover every early return in bake.
struct FreeHeightfield { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct FreeCompact { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct FreeContours { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct FreePolyMesh { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct FreeDetail { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Recast's area ids: 0 blocks, 1..16 are the game's areas 0..15 shifted by one.
unsigned char recastArea(int gameArea) { return static_cast<unsigned char>(gameArea + 1); }

// The y part of the unit normal is the cosine of the tilt, so a 45 degree limit asks for more than
// about 0.707. The sign counts: (0,0,0), (0,0,1), (1,0,0) has normal (0,1,0) and passes, while the
// reverse winding fails. The length test rejects triangles without area before the division.
bool walkableSlope(const float* a, const float* b, const float* c, float cosSlope) {
    const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                        e0[0] * e1[1] - e0[1] * e1[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return len > 1e-12f && n[1] / len > cosSlope;
}

std::string checkSettings(const NavBakeSettings& s) {
    // The tests are written as a negated "is valid" so that NaN, for which every comparison is
    // false, is refused too.
    if (!(s.voxelSize > 0.001f)) return "voxelSize must be above 0.001";
    if (!(s.agentHeight > 0)) return "agentHeight must be above 0";
    if (!(s.agentRadius >= 0)) return "agentRadius must not be negative";
    if (!(s.agentClimb >= 0)) return "agentClimb must not be negative";
    if (!(s.agentSlope > 0 && s.agentSlope < 90)) return "agentSlope must lie between 0 and 90";
    if (!(s.minRegionArea >= 0)) return "minRegionArea must not be negative";
    return {};
}

NavBakeResult failure(std::string why) {
    NavBakeResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

NavBakeResult NavMeshBaker::bake(const NavGeometry& geometry, const NavBakeSettings& s) {
    if (std::string bad = checkSettings(s); !bad.empty()) return failure(bad);
    // rcCalcBounds starts from the first vertex, so an empty list must not get that far. Obstacles
    // alone do not count as geometry.
    if (geometry.empty()) return failure("there is no walkable geometry");

    rcConfig cfg{};
    cfg.cs = s.voxelSize;
    cfg.ch = s.voxelSize * 0.5f;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast wants whole cells: heights in units of ch, distances in units of cs. Rounding goes to
    // the strict side, up for height and radius, down for climb. With voxelSize 0.25 (ch 0.125),
    // height 1.9 gives 16, climb 0.8 gives 6 and radius 0.6 gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square units become cells: 2.0 at voxelSize 0.25 is 32 cells. The merge size below is
    // already in cells, so the ground it covers changes with voxelSize.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    const std::vector<float>& verts = geometry.vertices();
    const std::vector<int>& tris = geometry.triangles();
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = geometry.triangleCount();
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The grid size is rounded to whole cells, so geometry much narrower than one cell ends up
    // with none.
    if (cfg.width < 1 || cfg.height < 1) return failure("the geometry has no extent");

    BakeContext ctx;
    // Holds ctx by reference, so it picks up whatever error has been logged by the time a step
    // fails.
    auto fail = [&](const char* step) {
        return failure(std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError));
    };

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return fail("could not create the voxel grid");

    std::vector<unsigned char> areas(static_cast<size_t>(ntris));
    const float cosSlope = std::cos(s.agentSlope * Mathf::Deg2Rad);
    for (int t = 0; t < ntris; ++t) {
        const float* a = &verts[static_cast<size_t>(tris[3 * t]) * 3];
        const float* b = &verts[static_cast<size_t>(tris[3 * t + 1]) * 3];
        const float* c = &verts[static_cast<size_t>(tris[3 * t + 2]) * 3];
        const int area = geometry.areas()[static_cast<size_t>(t)];
        // Blocked triangles are still rasterised, since walls and steep faces must fill the grid
        // to stand in the way. Walkable area 2 gets id 3 here and later the polygon flag 1 << 2 =
        // 4.
        areas[static_cast<size_t>(t)] = area != NavGeometry::kNotWalkableArea && walkableSlope(a, b, c, cosSlope)
                                            ? recastArea(area)
                                            : RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("could not voxelise the geometry");

    // This filter can make blocked spans walkable, to let walkers over low steps. The next two
    // only take walkability away, so it runs first or it could undo their cuts.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not build the compact grid");
    // Later steps read only the compact grid, so the larger one is released early to lower peak
    // memory.
    solid.reset();

    // Obstacles are cut before the ground is shrunk, so walkers keep their radius from them.
    for (const NavGeometry::Volume& v : geometry.obstacles()) {
        // Recast expects x, y, z triples, so a y is put into each pair: a four-corner outline
        // grows from 8 to 12 floats. The height span that counts is passed separately.
        std::vector<float> poly;
        for (size_t i = 0; i + 1 < v.outline.size(); i += 2)
            poly.insert(poly.end(), {v.outline[i], v.minY, v.outline[i + 1]});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), v.minY, v.maxY,
                             RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("could not shrink the ground");
    // rcBuildRegions grows its regions from this distance field, so it has to be built first, and
    // after the erosion that changes the ground's edges.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not build regions");

    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("could not trace contours");
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("could not build polygons");
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return fail("could not build the height detail");
    // An empty mesh is no Recast error, for instance when every slope is too steep.
    // dtCreateNavMeshData would refuse it, and the caller would get the misleading packing
    // message.
    if (pmesh->npolys == 0) return failure("nothing is walkable");

    // Each area answers to one bit of the area masks that queries pass.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = static_cast<unsigned short>(1u << (pmesh->areas[i] - 1));

    // Only borrows the arrays of pmesh and dmesh, so both must live until dtCreateNavMeshData has
    // returned.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, not the cell counts used in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Mesh vertices are stored in cells from bmin, so the tile needs both cell sizes to place them
    // in the world.
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return failure("could not pack the mesh (too many vertices for one surface?)");
    NavBakeResult r;
    r.ok = true;
    r.data.assign(data, data + size);
    r.polygonCount = pmesh->npolys;
    // The buffer was allocated by Detour and goes back through dtFree, once its bytes have been
    // copied into the result.
    dtFree(data);
    return r;
}

}  // namespace sj
