// Reads the input as a baked navigation mesh: first as the whole file (header, key, size,
// check sum), then its bytes as the mesh tile itself, so the fuzzer need not forge check
// sums to reach the tile check. A tile that passes is put to work as the game would:
// placed, searched, walked along and ray cast by a small crowd.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavMeshTiles.h"

namespace {

void walk(sj::NavMeshTiles& tiles, const float* bmin, const float* bmax) {
    dtNavMeshQuery query;
    if (dtStatusFailed(query.init(tiles.mesh(), 512))) return;
    dtQueryFilter filter;
    const float half[3] = {(bmax[0] - bmin[0]) * 0.5f + 1, (bmax[1] - bmin[1]) * 0.5f + 1,
                           (bmax[2] - bmin[2]) * 0.5f + 1};
    const float centre[3] = {(bmin[0] + bmax[0]) * 0.5f, (bmin[1] + bmax[1]) * 0.5f, (bmin[2] + bmax[2]) * 0.5f};
    const float corner[3] = {bmin[0], bmin[1], bmin[2]};
    dtPolyRef from = 0, to = 0;
    float start[3], end[3];
    if (dtStatusFailed(query.findNearestPoly(centre, half, &filter, &from, start)) || !from) return;
    if (dtStatusFailed(query.findNearestPoly(corner, half, &filter, &to, end)) || !to) return;
    float height = 0;
    query.getPolyHeight(from, start, &height);
    float closest[3];
    query.closestPointOnPoly(to, centre, closest, nullptr);
    dtPolyRef path[64];
    int count = 0;
    query.findPath(from, to, start, end, &filter, path, &count, 64);
    float t = 0, normal[3];
    query.raycast(from, start, end, &filter, &t, normal, path, &count, 64);

    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    if (!crowd->init(4, 0.5f, tiles.mesh())) return;
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 2;
    params.maxAcceleration = 8;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 2;
    params.pathOptimizationRange = 6;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const int a = crowd->addAgent(start, &params);
    const int b = crowd->addAgent(end, &params);
    if (a >= 0) crowd->requestMoveTarget(a, to, end);
    if (b >= 0) crowd->requestMoveTarget(b, from, start);
    for (int step = 0; step < 20; ++step) crowd->update(0.1f, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One scratch file per run of the fuzzer, removed when it ends.
    static const struct Scratch {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("sj_fuzz_navmesh_" + std::to_string(::getpid()) + ".navmesh");
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } scratch;
    const std::filesystem::path& file = scratch.path;
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<unsigned char> tile;
    std::string error;
    // The key is the one the file claims: only the header, size and check sum are tested.
    std::uint64_t key = 0;
    for (int i = 0; i < 8 && 8 + i < static_cast<int>(size); ++i)
        key |= static_cast<std::uint64_t>(data[8 + i]) << (8 * i);
    if (sj::NavMeshDataFile::read(file, key, tile, error) != sj::NavMeshDataFile::Status::Ok)
        tile.assign(data, data + size);

    if (!sj::NavMeshTiles::validate(tile.data(), tile.size(), error)) return 0;
    sj::NavMeshTiles tiles;
    if (!tiles.add(tile, error)) return 0;
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    walk(tiles, header.bmin, header.bmax);
    return 0;
}
