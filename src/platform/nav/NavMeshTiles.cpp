/*
 * Keeps one Detour mesh and one query over it, and answers point and polygon lookups for all the
 * tiles added. add validates a tile, gives Detour its own copy and claims the first free layer;
 * remove gives that layer back. layerUsed_ must stay in step with the tiles in the mesh, because
 * Detour refuses a second tile at the same cell and layer.
 */
#include "platform/nav/NavMeshTiles.h"

#include "platform/nav/NavTileValidator.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace sj {
namespace {

// One tile cell covers the whole world, so every surface lies at tile (0, 0) and differs
// only in its layer.
constexpr float kWorldSpan = 1.0e6f;
// 17 bits for polygons and 5 for the 32 tiles leave 10 salt bits in a 32-bit Detour reference, the
// fewest that init accepts. Raising either limit to the next power of two would need 64-bit
// references.
constexpr int kMaxPolysPerTile = 1 << 17;
constexpr int kQueryNodes = 2048;

// Finds the nearest point over every polygon a box query touches.
class NearestQuery : public dtPolyQuery {
public:
    NearestQuery(const dtNavMeshQuery& q, const float* pos) : query_(q), pos_(pos) {}
    // Detour may deliver the polygons in several batches, so best, bestSqr and point carry over
    // between calls. On equal distances the first polygon found stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], pos_, closest, nullptr))) continue;
            const float d = dtVdistSqr(closest, pos_);
            if (d < bestSqr) {
                bestSqr = d;
                best = refs[i];
                dtVcopy(point, closest);
            }
        }
    }
    dtPolyRef best = 0;
    float bestSqr = std::numeric_limits<float>::infinity();
    float point[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    const float* pos_;
};

}  // namespace

NavMeshTiles::NavMeshTiles() : layerUsed_(kMaxTiles, false) {
    mesh_ = dtAllocNavMesh();
    dtNavMeshParams params{};
    // Centres the cell on the world origin: it runs from -500000 to 500000 along x and z.
    params.orig[0] = params.orig[1] = params.orig[2] = -kWorldSpan * 0.5f;
    params.tileWidth = params.tileHeight = kWorldSpan;
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolysPerTile;
    mesh_->init(&params);
    query_ = dtAllocNavMeshQuery();
    query_->init(mesh_, kQueryNodes);
}

NavMeshTiles::~NavMeshTiles() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMeshTiles::validate(const unsigned char* data, size_t size, std::string& error) {
    return NavTileValidator::check(data, size, kMaxPolysPerTile, error);
}

dtTileRef NavMeshTiles::add(const std::vector<unsigned char>& data, std::string& error) {
    // Must come before the copy, whose header fields are written below on the strength of this
    // check.
    if (!validate(data.data(), data.size(), error)) return 0;
    int layer = 0;
    while (layer < kMaxTiles && layerUsed_[static_cast<size_t>(layer)]) ++layer;
    if (layer == kMaxTiles) {
        error = "too many surfaces are loaded at once";
        return 0;
    }
    // DT_TILE_FREE_DATA makes Detour release this block with dtFree when the tile goes, so it has
    // to come from dtAlloc.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(copy, data.data(), data.size());
    auto* header = reinterpret_cast<dtMeshHeader*>(copy);
    header->x = 0;
    header->y = 0;
    header->layer = layer;
    dtTileRef ref = 0;
    if (dtStatusFailed(mesh_->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, &ref))) {
        // After a refusal the block still belongs to this method.
        dtFree(copy);
        error = "Detour refused the mesh tile";
        return 0;
    }
    layerUsed_[static_cast<size_t>(layer)] = true;
    return ref;
}

void NavMeshTiles::remove(dtTileRef tile) {
    const dtMeshTile* t = mesh_->getTileByRef(tile);
    if (!t) return;
    // Read before removeTile, which frees the data that the header lies in.
    const int layer = t->header->layer;
    if (dtStatusSucceed(mesh_->removeTile(tile, nullptr, nullptr)) && layer >= 0 && layer < kMaxTiles)
        layerUsed_[static_cast<size_t>(layer)] = false;
}

bool NavMeshTiles::polyOnTile(dtPolyRef poly, dtTileRef tile) const {
    // Compares the tile index inside both references; the salt is left out of the comparison.
    return poly && tile && mesh_->decodePolyIdTile(poly) == mesh_->decodePolyIdTile(static_cast<dtPolyRef>(tile));
}

int NavMeshTiles::polygonCount(dtTileRef tile) const {
    const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh_)->getTileByRef(tile);
    return t && t->header ? t->header->polyCount : 0;
}

bool NavMeshTiles::nearestPoint(const float* pos, float maxDistance, const dtQueryFilter& filter,
                                dtPolyRef& ref, float* nearest, float& distance) const {
    // Written as a negated test so that NaN is turned down too; maxDistance < 0 would let it
    // through.
    if (!(maxDistance >= 0) || !std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2]))
        return false;
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    NearestQuery q(*query_, pos);
    query_->queryPolygons(pos, half, &filter, &q);
    // The box reaches beyond the sphere: with maxDistance 2 it takes in an offset of (1.5, 1.5,
    // 1.5), about 2.6 away, which is dropped here. The output arguments stay untouched on failure.
    if (!q.best || q.bestSqr > maxDistance * maxDistance) return false;
    ref = q.best;
    dtVcopy(nearest, q.point);
    distance = std::sqrt(q.bestSqr);
    return true;
}

bool NavMeshTiles::placement(const float* pos, const float* halfExtents, const dtQueryFilter& filter,
                             dtPolyRef& ref, float* nearest) const {
    ref = 0;
    if (!std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])) return false;
    // Detour reports success even when the box holds no polygon and leaves ref at 0, hence the
    // second test.
    return dtStatusSucceed(query_->findNearestPoly(pos, halfExtents, &filter, &ref, nearest)) && ref;
}

unsigned short NavMeshTiles::flagsOf(dtPolyRef poly) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    // A reference whose tile is gone yields 0, the same as a polygon without flags.
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(poly, &tile, &p))) return 0;
    return p->flags;
}

}  // namespace sj
