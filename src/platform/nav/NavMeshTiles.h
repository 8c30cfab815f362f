#pragma once
// Internal to the navigation folder (it includes Detour; scripts use NavMesh and
// NavMeshAgent). The one Detour mesh of a NavigationWorld: every loaded surface is a tile
// of it, each on its own layer, so one crowd and one query serve them all. Surfaces are
// not joined to each other.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>
#include <vector>

namespace sj {

class NavMeshTiles {
public:
    NavMeshTiles();
    ~NavMeshTiles();
    NavMeshTiles(const NavMeshTiles&) = delete;
    NavMeshTiles& operator=(const NavMeshTiles&) = delete;

    dtNavMesh* mesh() { return mesh_; }
    const dtNavMeshQuery* query() const { return query_; }

    // Checks that `data` is a whole, sound mesh tile as the baker writes it.
    static bool validate(const unsigned char* data, size_t size, std::string& error);

    // Adds a copy of the tile; returns its reference, or 0 with `error` set.
    dtTileRef add(const std::vector<unsigned char>& data, std::string& error);
    void remove(dtTileRef tile);
    bool polyOnTile(dtPolyRef poly, dtTileRef tile) const;
    int polygonCount(dtTileRef tile) const;

    // The nearest point of any polygon passing `filter` within `maxDistance` (a sphere).
    bool nearestPoint(const float* pos, float maxDistance, const dtQueryFilter& filter,
                      dtPolyRef& ref, float* nearest, float& distance) const;
    // The polygon under or nearest to `pos` within a box, as Detour places agents.
    bool placement(const float* pos, const float* halfExtents, const dtQueryFilter& filter,
                   dtPolyRef& ref, float* nearest) const;
    unsigned short flagsOf(dtPolyRef poly) const;

    static constexpr int kMaxTiles = 32;

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<bool> layerUsed_;
};

}  // namespace sj
