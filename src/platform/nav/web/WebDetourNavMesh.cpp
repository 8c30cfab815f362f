// The web build's Detour navigation mesh and query: the same classes the navigation layer
// uses natively (DetourNavMesh.h, DetourNavMeshQuery.h), carried out by the Detour that
// runs beside the game (RecastNavigationJs.h). Only what the game asks of Detour is here.
//
// The mesh keeps its own copy of every tile as well, so that looking up a polygon's flags
// or a tile's header (which the game does often) needs no call across. Tile and polygon
// references are the library's; they decode here with the same bit layout, which
// init() checks once.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/nav/web/RecastNavigationJs.h"

namespace {

void requireLibrary() {
    if (!sjnav_ready()) {
        emscripten_log(EM_LOG_ERROR,
                       "Navigation: the navigation library was not loaded before the game started");
        std::abort();
    }
}

// Rounds a size up to a multiple of 4, as the sections inside a tile are padded: 5 gives 8, and 8
// stays 8.
int align4(int x) {
    return (x + 3) & ~3;
}

// Polygons a box query returns in one go; a bigger answer is asked again with more room.
constexpr int kFirstQueryRoom = 1024;
// Detour hands the polygons a box touches to its caller in batches of this many.
constexpr int kPolyBatch = 32;

}  // namespace

// The lifetime hint is ignored. Memory from here is plain malloc memory, and dtFree must release
// it; that includes tile data handed over with DT_TILE_FREE_DATA.
void* dtAlloc(size_t size, dtAllocHint) {
    return std::malloc(size);
}
void dtFree(void* ptr) {
    std::free(ptr);
}

// ---- dtNavMesh

dtNavMesh::dtNavMesh()
    : m_tileWidth(0),
      m_tileHeight(0),
      m_maxTiles(0),
      m_tileLutSize(0),
      m_tileLutMask(0),
      m_posLookup(nullptr),
      m_nextFree(nullptr),
      m_tiles(nullptr),
      m_saltBits(0),
      m_tileBits(0),
      m_polyBits(0) {
    std::memset(&m_params, 0, sizeof(m_params));
    m_orig[0] = m_orig[1] = m_orig[2] = 0;
}

dtNavMesh::~dtNavMesh() {
    // The tile table is allocated only once the library has made its mesh, so a null table also
    // means there is nothing to destroy across the bridge.
    if (m_tiles) {
        sjnav_mesh_destroy(this);
        // Only tiles added with DT_TILE_FREE_DATA belong to the mesh. The data of the others stays
        // with whoever added them.
        for (int i = 0; i < m_maxTiles; ++i)
            if (m_tiles[i].header && (m_tiles[i].flags & DT_TILE_FREE_DATA))
                dtFree(m_tiles[i].data);
    }
    dtFree(m_tiles);
}

dtStatus dtNavMesh::init(const dtNavMeshParams* params) {
    requireLibrary();
    std::memcpy(&m_params, params, sizeof(dtNavMeshParams));
    dtVcopy(m_orig, params->orig);
    m_tileWidth = params->tileWidth;
    m_tileHeight = params->tileHeight;
    m_maxTiles = params->maxTiles;
    // Splits a 32-bit reference into salt, tile and polygon bits. With 100 tiles and 4096
    // polygons, 100 rounds up to 128, giving 7 tile bits and 12 polygon bits, which leaves 13 for
    // the salt.
    m_tileBits = dtIlog2(dtNextPow2(static_cast<unsigned int>(params->maxTiles)));
    m_polyBits = dtIlog2(dtNextPow2(static_cast<unsigned int>(params->maxPolys)));
    m_saltBits = dtMin(31u, 32 - m_tileBits - m_polyBits);
    // Too few salt bits would let a slot's salt repeat soon, and an old reference could then match
    // a new tile. 1024 tiles with 8192 polygons need 10 + 13 bits, leave 9 and are refused.
    if (m_saltBits < 10) return DT_FAILURE | DT_INVALID_PARAM;
    const dtStatus made = sjnav_mesh_create(this, params->orig, params->tileWidth,
                                            params->tileHeight, params->maxTiles, params->maxPolys);
    if (dtStatusFailed(made)) return made;
    m_tiles = static_cast<dtMeshTile*>(
        dtAlloc(sizeof(dtMeshTile) * static_cast<size_t>(m_maxTiles), DT_ALLOC_PERM));
    // A null header marks a free slot, and the lookups and the destructor rely on that, so the
    // table has to start out zeroed.
    std::memset(m_tiles, 0, sizeof(dtMeshTile) * static_cast<size_t>(m_maxTiles));
    // References must mean the same polygon on both sides.
    if (sjnav_mesh_encode_poly(this, 3, 1, 2) != encodePolyId(3, 1, 2)) {
        emscripten_log(EM_LOG_ERROR,
                       "Navigation: the navigation library numbers its polygons differently");
        // With differing layouts, references would silently lead to the wrong tile or polygon, so
        // the program stops here.
        std::abort();
    }
    return DT_SUCCESS;
}

// The library adds the tile first and picks its slot; the local table then mirrors that slot. The
// buffer is not copied on this side: header, verts and polys point into it, so it must outlive the
// tile. On failure the caller still owns it. Asking for a former slot through lastRef is refused.
dtStatus dtNavMesh::addTile(unsigned char* data, int dataSize, int flags, dtTileRef lastRef,
                            dtTileRef* result) {
    if (!m_tiles || lastRef != 0) return DT_FAILURE | DT_INVALID_PARAM;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(data);
    if (header->magic != DT_NAVMESH_MAGIC) return DT_FAILURE | DT_WRONG_MAGIC;
    if (header->version != DT_NAVMESH_VERSION) return DT_FAILURE | DT_WRONG_VERSION;
    unsigned ref = 0;
    const dtStatus s = sjnav_mesh_add_tile(this, data, dataSize, &ref);
    if (dtStatusFailed(s)) return s;
    // The slot is read back out of the reference. With 12 polygon bits and 7 tile bits, salt 3,
    // tile 1 and polygon 0 make 1576960; shifted right by 12 that is 385, and its low 7 bits give
    // 1.
    const unsigned index = decodePolyIdTile(ref);
    // A tile the library placed beyond the table would be out of reach here: refused.
    if (index >= static_cast<unsigned>(m_maxTiles)) {
        // Takes the tile out of the library again, so that both sides keep holding the same tiles.
        sjnav_mesh_remove_tile(this, ref);
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    dtMeshTile& tile = m_tiles[index];
    std::memset(&tile, 0, sizeof(tile));
    // The salt must be the library's, since getTileByRef and getTileAndPolyByRef compare it with
    // the one in each reference.
    tile.salt = decodePolyIdSalt(ref);
    tile.header = reinterpret_cast<dtMeshHeader*>(data);
    // Vertices follow the padded header and polygons follow the padded vertices: 10 vertices take
    // 10 * 3 * 4 = 120 bytes. Only these two sections are set up; the tile's other pointers, such
    // as links and detail meshes, stay null here.
    tile.verts = reinterpret_cast<float*>(data + align4(sizeof(dtMeshHeader)));
    tile.polys =
        reinterpret_cast<dtPoly*>(data + align4(sizeof(dtMeshHeader)) +
                                  align4(static_cast<int>(sizeof(float)) * 3 * header->vertCount));
    tile.data = data;
    tile.dataSize = dataSize;
    tile.flags = flags;
    if (result) *result = ref;
    return s;
}

dtStatus dtNavMesh::removeTile(dtTileRef ref, unsigned char** data, int* dataSize) {
    dtMeshTile* tile = const_cast<dtMeshTile*>(getTileByRef(ref));
    if (!tile) return DT_FAILURE | DT_INVALID_PARAM;
    // The library goes first: if it refuses, the local slot is untouched and the two sides still
    // agree.
    const dtStatus s = sjnav_mesh_remove_tile(this, static_cast<unsigned>(ref));
    if (dtStatusFailed(s)) return s;
    // Data the mesh owns is freed and reported as null with size 0; otherwise the buffer goes back
    // to the caller, who must release it.
    if (tile->flags & DT_TILE_FREE_DATA) {
        dtFree(tile->data);
        if (data) *data = nullptr;
        if (dataSize) *dataSize = 0;
    } else {
        if (data) *data = tile->data;
        if (dataSize) *dataSize = tile->dataSize;
    }
    // Clearing the header frees the slot, so references to the removed tile stop resolving at
    // once.
    std::memset(tile, 0, sizeof(*tile));
    return DT_SUCCESS;
}

const dtMeshTile* dtNavMesh::getTileByRef(dtTileRef ref) const {
    if (!ref) return nullptr;
    const unsigned index = decodePolyIdTile(static_cast<dtPolyRef>(ref));
    // The tile bits can express more slots than exist: with 100 tiles, 7 bits reach 127, so 100 to
    // 127 must be turned away before indexing.
    if (static_cast<int>(index) >= m_maxTiles) return nullptr;
    const dtMeshTile* tile = &m_tiles[index];
    // A slot may have been emptied or filled again since the reference was given out; the salt
    // tells the old tile from the new.
    if (!tile->header || tile->salt != decodePolyIdSalt(static_cast<dtPolyRef>(ref)))
        return nullptr;
    return tile;
}

// Resolves a reference purely from the local table. The two outputs are written only on success,
// so callers must check the status before using them.
dtStatus dtNavMesh::getTileAndPolyByRef(const dtPolyRef ref, const dtMeshTile** tile,
                                        const dtPoly** poly) const {
    if (!ref) return DT_FAILURE;
    unsigned salt, it, ip;
    decodePolyId(ref, salt, it, ip);
    if (it >= static_cast<unsigned>(m_maxTiles)) return DT_FAILURE | DT_INVALID_PARAM;
    if (m_tiles[it].salt != salt || !m_tiles[it].header) return DT_FAILURE | DT_INVALID_PARAM;
    // Polygon bits are sized for the largest tile allowed, while this tile may hold fewer, so its
    // own count is the limit.
    if (ip >= static_cast<unsigned>(m_tiles[it].header->polyCount))
        return DT_FAILURE | DT_INVALID_PARAM;
    *tile = &m_tiles[it];
    *poly = &m_tiles[it].polys[ip];
    return DT_SUCCESS;
}

dtNavMesh* dtAllocNavMesh() {
    return new dtNavMesh;
}
void dtFreeNavMesh(dtNavMesh* navmesh) {
    delete navmesh;
}

// ---- dtQueryFilter

dtQueryFilter::dtQueryFilter() : m_includeFlags(0xffff), m_excludeFlags(0) {
    for (float& c : m_areaCost) c = 1.0f;
}

bool dtQueryFilter::passFilter(const dtPolyRef, const dtMeshTile*, const dtPoly* poly) const {
    // One shared include bit is enough to pass, and one exclude bit is enough to fail. With
    // include 6 and exclude 4, flags 2 pass and flags 6 fail; a polygon with no flags never
    // passes.
    return (poly->flags & m_includeFlags) != 0 && (poly->flags & m_excludeFlags) == 0;
}

// ---- dtNavMeshQuery (the library's filters see only the include and exclude flags: the
// game's searches never weigh areas differently)

dtNavMeshQuery::dtNavMeshQuery()
    : m_nav(nullptr), m_tinyNodePool(nullptr), m_nodePool(nullptr), m_openList(nullptr) {
    std::memset(&m_query, 0, sizeof(dtQueryData));
}

dtNavMeshQuery::~dtNavMeshQuery() {
    // A set m_nav doubles as the sign that init has asked the library for a query under this
    // address.
    if (m_nav) sjnav_query_destroy(this);
}

dtStatus dtNavMeshQuery::init(const dtNavMesh* nav, const int maxNodes) {
    if (m_nav) sjnav_query_destroy(this);
    // The pointer is kept because queryPolygons and isValidPolyRef look polygons up in the mesh's
    // local tiles, so the mesh must outlive their use.
    m_nav = nav;
    return sjnav_query_create(this, nav, maxNodes);
}

dtStatus dtNavMeshQuery::closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest,
                                            bool* posOverPoly) const {
    // The bridge writes a 32-bit int, which would overrun a one-byte bool, hence the local
    // variable.
    int over = 0;
    const dtStatus s = sjnav_query_closest_point(this, ref, pos, closest, &over);
    if (posOverPoly) *posOverPoly = over != 0;
    return s;
}

dtStatus dtNavMeshQuery::queryPolygons(const float* center, const float* halfExtents,
                                       const dtQueryFilter* filter, dtPolyQuery* query) const {
    if (!center || !halfExtents || !filter || !query) return DT_FAILURE | DT_INVALID_PARAM;
    std::vector<unsigned> refs(kFirstQueryRoom);
    int count = 0;
    dtStatus s;
    // Each retry runs the whole query again and refills the array from the start. For 1500
    // polygons, the first pass with room for 1024 falls short and the second, with 2048, holds
    // them.
    for (;;) {
        s = sjnav_query_polygons(this, center, halfExtents, filter->getIncludeFlags(),
                                 filter->getExcludeFlags(), refs.data(),
                                 static_cast<int>(refs.size()), &count);
        if (dtStatusFailed(s) || !dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) break;
        refs.resize(refs.size() * 2);
    }
    if (dtStatusFailed(s)) return s;
    // Handed on as Detour does: tile by tile, in batches.
    dtPoly* polys[kPolyBatch];
    dtPolyRef batch[kPolyBatch];
    const dtMeshTile* batchTile = nullptr;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // A reference that does not resolve locally is left out, since the callback needs pointers
        // into the local tile.
        if (dtStatusFailed(m_nav->getTileAndPolyByRef(refs[static_cast<size_t>(i)], &tile, &poly)))
            continue;
        // Hands on the full or finished batch before the new polygon is stored. 40 polygons of one
        // tile go out as 32 and then 8. The test for n > 0 keeps the first polygon from triggering
        // an empty batch.
        if (n == kPolyBatch || (n > 0 && tile != batchTile)) {
            query->process(batchTile, polys, batch, n);
            n = 0;
        }
        batchTile = tile;
        polys[n] = const_cast<dtPoly*>(poly);
        batch[n++] = refs[static_cast<size_t>(i)];
    }
    // The loop hands on a batch only when another polygon arrives, so the last one is still
    // waiting here.
    if (n > 0) query->process(batchTile, polys, batch, n);
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* halfExtents,
                                         const dtQueryFilter* filter, dtPolyRef* nearestRef,
                                         float* nearestPt) const {
    if (!nearestRef) return DT_FAILURE | DT_INVALID_PARAM;
    // Zero names no polygon and is what the caller receives if the library writes no reference, so
    // callers should test the reference as well as the status.
    unsigned ref = 0;
    const dtStatus s =
        sjnav_query_nearest_poly(this, center, halfExtents, filter->getIncludeFlags(),
                                 filter->getExcludeFlags(), &ref, nearestPt, nullptr);
    *nearestRef = ref;
    return s;
}

dtStatus dtNavMeshQuery::findPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                  const float* endPos, const dtQueryFilter* filter, dtPolyRef* path,
                                  int* pathCount, const int maxPath) const {
    // The count is required and is zeroed before the other checks, so a refused call leaves an
    // empty path rather than an old count.
    if (!pathCount) return DT_FAILURE | DT_INVALID_PARAM;
    *pathCount = 0;
    if (!startPos || !endPos || !filter || !path || maxPath <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    // The path array is passed straight through as 32-bit unsigned values, so this bridge depends
    // on dtPolyRef being 32 bits wide.
    return sjnav_query_find_path(this, startRef, endRef, startPos, endPos, filter->getIncludeFlags(),
                                 filter->getExcludeFlags(), path, pathCount, maxPath);
}

dtStatus dtNavMeshQuery::findStraightPath(const float* startPos, const float* endPos,
                                          const dtPolyRef* path, const int pathSize,
                                          float* straightPath, unsigned char* straightPathFlags,
                                          dtPolyRef* straightPathRefs, int* straightPathCount,
                                          const int maxStraightPath, const int options) const {
    // Unlike findPath, a refusal here leaves the count as it was. The flags and refs arrays are
    // not checked and are passed on as given.
    if (!straightPathCount || !path || pathSize <= 0 || maxStraightPath <= 0 || !straightPath)
        return DT_FAILURE | DT_INVALID_PARAM;
    return sjnav_query_straight_path(this, startPos, endPos, path, pathSize, straightPath,
                                     straightPathFlags, straightPathRefs, straightPathCount,
                                     maxStraightPath, options);
}

bool dtNavMeshQuery::isValidPolyRef(dtPolyRef ref, const dtQueryFilter* filter) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Answered without a call across the bridge; a reference to a removed tile fails this lookup
    // and counts as invalid.
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    return filter->passFilter(ref, tile, poly);
}

dtNavMeshQuery* dtAllocNavMeshQuery() {
    return new dtNavMeshQuery;
}
void dtFreeNavMeshQuery(dtNavMeshQuery* query) {
    delete query;
}
