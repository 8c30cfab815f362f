/*
 * Decides whether the bytes of a mesh tile are fit to hand to Detour. The check works from the
 * outside in: the header and its counts first, then the total size those counts imply, and only
 * then the arrays, read by copy through a small view. Each stage relies on the ones before it, so
 * the order matters: an index is tested before it is used to read. The first problem found ends
 * the check with a message in the caller's string.
 */
#include "platform/nav/NavTileValidator.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sj {
namespace {

// Rounds up to a multiple of 4, as Detour pads each array of a tile: 13 becomes 16, and 16 stays
// 16.
std::int64_t align4(std::int64_t x) { return (x + 3) & ~std::int64_t{3}; }

// Reads the tile's arrays where Detour will find them, by copy: the bytes of a file need
// not be aligned for the types.
class TileView {
public:
    // The arrays follow one another in Detour's own order, so each start is the sum of all sizes
    // before it. Links and off-mesh connections are only stepped over, as nothing here reads them.
    // The sums are 64-bit because the counts come straight from the file.
    TileView(const unsigned char* data, const dtMeshHeader& h) : data_(data) {
        std::int64_t at = align4(sizeof(dtMeshHeader));
        verts_ = at;
        at += align4(std::int64_t{12} * h.vertCount);
        polys_ = at;
        at += align4(std::int64_t{sizeof(dtPoly)} * h.polyCount);
        at += align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);
        details_ = at;
        at += align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
        detailVerts_ = at;
        at += align4(std::int64_t{12} * h.detailVertCount);
        detailTris_ = at;
        at += align4(std::int64_t{4} * h.detailTriCount);
        bvNodes_ = at;
        at += align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
        at += align4(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
        size_ = at;
    }
    std::int64_t size() const { return size_; }

    void vert(int i, float* out) const { std::memcpy(out, data_ + verts_ + 12 * i, 12); }
    void detailVert(int i, float* out) const { std::memcpy(out, data_ + detailVerts_ + 12 * i, 12); }
    dtPoly poly(int i) const { return get<dtPoly>(polys_, i); }
    dtPolyDetail detail(int i) const { return get<dtPolyDetail>(details_, i); }
    const unsigned char* detailTri(std::int64_t i) const { return data_ + detailTris_ + 4 * i; }
    dtBVNode bvNode(int i) const { return get<dtBVNode>(bvNodes_, i); }

private:
    template <class T>
    T get(std::int64_t base, int i) const {
        T v;
        std::memcpy(&v, data_ + base + std::int64_t{sizeof(T)} * i, sizeof(T));
        return v;
    }
    const unsigned char* data_;
    std::int64_t verts_ = 0, polys_ = 0, details_ = 0, detailVerts_ = 0, detailTris_ = 0,
                 bvNodes_ = 0, size_ = 0;
};

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

bool fail(std::string& error, const std::string& what) {
    error = "the mesh data is damaged: " + what;
    return false;
}

// Twice the signed area of the corner a-b-c seen from above (x and z).
double corner(const float* a, const float* b, const float* c) {
    // Widened to double before subtracting, so little is lost far from the origin. With a = (0,
    // 0), b = (1, 0) and c = (0, 1) in x and z this gives 1; swapping b and c gives -1.
    return (static_cast<double>(b[0]) - a[0]) * (static_cast<double>(c[2]) - a[2]) -
           (static_cast<double>(c[0]) - a[0]) * (static_cast<double>(b[2]) - a[2]);
}

}  // namespace

bool NavTileValidator::check(const unsigned char* data, std::size_t size, int maxPolys,
                             std::string& error) {
    if (size < sizeof(dtMeshHeader)) return fail(error, "it is too short for a header");
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        error = "the mesh data is of another kind or version";
        return false;
    }
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // An element takes at least one byte, so a count above the size cannot be true. Refusing it
    // here also keeps the offsets below from overflowing.
    for (int c : counts)
        if (c < 0 || static_cast<std::size_t>(c) > size) return fail(error, "impossible counts");
    if (h.polyCount < 1 || h.polyCount > maxPolys)
        return fail(error, "no polygons, or more than one surface may hold");
    // The baker makes no off-mesh links and one detail mesh per polygon.
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return fail(error, "off-mesh links, which the baker never makes");
    if (h.detailMeshCount != h.polyCount) return fail(error, "a detail mesh count unlike the polygon count");
    const TileView tile(data, h);
    // The view's readers check no index. Once the arrays are known to fill the buffer exactly, an
    // index below its count reads inside it.
    if (tile.size() != static_cast<std::int64_t>(size)) {
        error = "the mesh data does not match its own header";
        return false;
    }
    // The finite tests are needed beside the comparisons, since a comparison with NaN is false and
    // would let it through. A box that is flat in some direction is allowed.
    if (!finite3(h.bmin) || !finite3(h.bmax) || !std::isfinite(h.walkableHeight) ||
        !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb) ||
        !std::isfinite(h.bvQuantFactor) || h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] ||
        h.bmin[2] > h.bmax[2])
        return fail(error, "a header with bounds or sizes that are not numbers");
    if (h.bvNodeCount > 0 && !(h.bvQuantFactor > 0)) return fail(error, "a bounding-volume scale of 0");

    std::vector<float> verts(static_cast<std::size_t>(h.vertCount) * 3);
    for (int i = 0; i < h.vertCount; ++i) {
        tile.vert(i, &verts[static_cast<std::size_t>(i) * 3]);
        if (!finite3(&verts[static_cast<std::size_t>(i) * 3])) return fail(error, "a vertex that is not a number");
    }
    for (int i = 0; i < h.detailVertCount; ++i) {
        float v[3];
        tile.detailVert(i, v);
        if (!finite3(v)) return fail(error, "a detail vertex that is not a number");
    }
    auto vertAt = [&](int i) { return &verts[static_cast<std::size_t>(i) * 3]; };

    std::vector<dtPoly> polys(static_cast<std::size_t>(h.polyCount));
    std::int64_t edges = 0;
    int winding = 0;  // the sign every polygon's corners share
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly& p = polys[static_cast<std::size_t>(i)];
        p = tile.poly(i);
        const std::string which = "polygon " + std::to_string(i) + " ";
        if (p.getType() != DT_POLYTYPE_GROUND) return fail(error, which + "is not ground");
        // Detour's polygon has fixed arrays of DT_VERTS_PER_POLYGON corners and neighbours, so
        // this bound must hold before the loops below index them.
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
            return fail(error, which + "has " + std::to_string(p.vertCount) + " corners");
        edges += p.vertCount;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return fail(error, which + "names a vertex that is not there");
            // 0 is an edge with nothing beyond it, a set DT_EXT_LINK bit marks a portal, and any
            // other value is a polygon index plus one: 5 means polygon 4.
            const unsigned short nei = p.neis[j];
            if (nei & DT_EXT_LINK) {
                // A portal to a neighbouring tile, by the side it lies on: 0, 2, 4 or 6.
                const int side = nei & ~DT_EXT_LINK;
                if (side > 6 || side % 2 != 0) return fail(error, which + "has a portal with no side");
            } else if (nei != 0 && (nei - 1 >= h.polyCount || nei - 1 == i)) {
                return fail(error, which + "names a neighbour that is not there");
            }
        }
        // Convex, and wound like every other polygon, seen from above. Collinear corners are
        // allowed; a polygon with no area is not.
        double area = 0;
        for (int j = 0; j < p.vertCount; ++j) {
            const float* a = vertAt(p.verts[j]);
            const float* b = vertAt(p.verts[(j + 1) % p.vertCount]);
            const float* c = vertAt(p.verts[(j + 2) % p.vertCount]);
            const double turn = corner(a, b, c);
            // The tolerance grows with the coordinates, as float rounding does. With all six near
            // 100 the scale is about 6e-4, so turns up to about 3.6e-7 count as straight.
            const double scale = 1e-6 * (1.0 + std::fabs(a[0]) + std::fabs(a[2]) + std::fabs(b[0]) +
                                         std::fabs(b[2]) + std::fabs(c[0]) + std::fabs(c[2]));
            if (std::fabs(turn) <= scale * scale) continue;
            const int sign = turn > 0 ? 1 : -1;
            // The first real turn in the tile sets the direction for every later polygon; either
            // direction is accepted as long as all agree.
            if (winding == 0) winding = sign;
            if (sign != winding) return fail(error, which + "is not convex, or wound the other way");
            // Turns that get here share one sign, so the sum is 0 only when every corner was
            // skipped as straight.
            area += turn;
        }
        if (area == 0) return fail(error, which + "has no area");
    }
    // Detour makes one link per edge (and two per portal) in this space.
    if (h.maxLinkCount < edges) return fail(error, "too little room for the polygons' links");
    // A neighbour must name this polygon back, across the same edge.
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[static_cast<std::size_t>(i)];
        for (int j = 0; j < p.vertCount; ++j) {
            const unsigned short nei = p.neis[j];
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            const dtPoly& q = polys[static_cast<std::size_t>(nei - 1)];
            // Two polygons wound the same way run along their common edge in opposite directions:
            // if this one goes from vertex 7 to 9, the neighbour must go from 9 to 7 and name this
            // polygon, as i + 1, on that edge.
            const unsigned short va = p.verts[j], vb = p.verts[(j + 1) % p.vertCount];
            bool back = false;
            for (int k = 0; k < q.vertCount && !back; ++k)
                back = q.neis[k] == i + 1 && q.verts[k] == vb && q.verts[(k + 1) % q.vertCount] == va;
            if (!back)
                return fail(error, "polygons " + std::to_string(i) + " and " + std::to_string(nei - 1) +
                                       " do not share the edge between them");
        }
    }
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[static_cast<std::size_t>(i)];
        const dtPolyDetail d = tile.detail(i);
        // The bases are unsigned 32-bit values, so the sums are made in 64 bits; otherwise a base
        // near the top would wrap round to a small number and pass.
        if (std::int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
            std::int64_t{d.triBase} + d.triCount > h.detailTriCount || d.triCount == 0)
            return fail(error, "the detail mesh of polygon " + std::to_string(i) + " lies outside the data");
        bool outlined = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = tile.detailTri(std::int64_t{d.triBase} + t);
            for (int k = 0; k < 3; ++k) {
                // Numbers below the polygon's corner count mean its own corners, and the rest
                // count on into its detail vertices. With 4 corners and 2 detail vertices, 0 to 5
                // are valid and 6 is refused.
                if (tri[k] >= p.vertCount + d.vertCount)
                    return fail(error, "a detail triangle of polygon " + std::to_string(i) +
                                           " names a vertex that is not there");
                outlined = outlined || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        // The closest point on a polygon is looked for along the detail edges that lie on
        // its outline; a polygon whose detail triangles mark none has no such point, and
        // Detour would read through a null pointer.
        if (!outlined)
            return fail(error, "the detail mesh of polygon " + std::to_string(i) + " marks no outline edge");
    }
    // The bounding-volume tree is walked front to back: a leaf names a polygon, any other
    // node says how many nodes to skip, never past the end.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // A negative value is the number of nodes to skip: node 3 holding -4 leads to node 7,
        // which is allowed with 7 nodes or more, as landing right at the end finishes the walk.
        // INT32_MIN is refused because it has no positive counterpart in an int.
        const dtBVNode n = tile.bvNode(i);
        if (n.i >= 0 ? n.i >= h.polyCount : (n.i == INT32_MIN || std::int64_t{i} - n.i > h.bvNodeCount))
            return fail(error, "bounding-volume node " + std::to_string(i) + " points outside the tree");
    }
    return true;
}

}  // namespace sj
