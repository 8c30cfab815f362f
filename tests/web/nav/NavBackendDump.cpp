// Runs one fixed set of navigation queries over every baked mesh in a folder and prints
// every answer, floats bit for bit. The same program is built natively (on Debian's
// Detour) and for the web (on the navigation library the browser loads), and
// compare_nav_backends.py compares the two outputs: the web build must walk the shipped
// scenes as the native game does.
//
//   nav_backend_dump <folder of .navmesh files>
#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavMeshTiles.h"

namespace {

namespace fs = std::filesystem;
using sj::NavMeshTiles;

constexpr int kAgents = 24;
constexpr int kSteps = 240;
constexpr float kDt = 1.0f / 30.0f;
constexpr int kMaxStraight = 32;

// A fixed sequence of numbers, the same on every machine.
struct Lcg {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

void printFloats(const char* what, const float* v, int n) {
    std::printf(" %s", what);
    for (int i = 0; i < n; ++i) std::printf(" %a", static_cast<double>(v[i]));
}

bool readTile(const fs::path& file, std::vector<unsigned char>& data) {
    // The key the file was baked under is read from its own header: this program checks
    // the meshes, not whether they are up to date with their scenes.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[16] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    std::uint64_t key = 0;
    for (int i = 0; i < 8; ++i) key |= static_cast<std::uint64_t>(header[8 + i]) << (8 * i);
    std::string error;
    if (sj::NavMeshDataFile::read(file, key, data, error) != sj::NavMeshDataFile::Status::Ok) {
        std::printf("error %s\n", error.c_str());
        return false;
    }
    return true;
}

// The game's crowd settings (NavWorldAgents.cpp).
void setAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &p);
}

dtCrowdAgentParams agentParams(float radius, float speed, bool avoid) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = speed;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO | (avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    return p;
}

void dumpQueries(const NavMeshTiles& tiles, const float* bmin, const float* bmax) {
    Lcg rng{12345u};
    dtQueryFilter all;
    // The shipped ground is all of area 0: a search for any other area must find nothing.
    dtQueryFilter otherAreas;
    otherAreas.setIncludeFlags(0xfffe);
    for (int i = 0; i < 160; ++i) {
        float p[3];
        for (int k = 0; k < 3; ++k) p[k] = bmin[k] - 2.0f + rng.next() * (bmax[k] - bmin[k] + 4.0f);
        const float reach = i % 3 == 0 ? 0.5f : (i % 3 == 1 ? 3.0f : 20.0f);
        std::printf("nearest %d", i);
        for (const dtQueryFilter* f : {&all, &otherAreas}) {
            dtPolyRef ref = 0;
            float nearest[3] = {0, 0, 0};
            float distance = 0;
            const bool hit = tiles.nearestPoint(p, reach, *f, ref, nearest, distance);
            std::printf(" | %d %u", hit ? 1 : 0, hit ? ref : 0u);
            if (hit) {
                printFloats("at", nearest, 3);
                printFloats("d", &distance, 1);
                std::printf(" flags %u", tiles.flagsOf(ref));
            }
        }
        const float half[3] = {1.0f, 2.0f, 1.0f};
        dtPolyRef ref = 0;
        float placed[3] = {0, 0, 0};
        const bool ok = tiles.placement(p, half, all, ref, placed);
        std::printf(" | place %d %u", ok ? 1 : 0, ok ? ref : 0u);
        if (ok) printFloats("at", placed, 3);
        std::printf(" valid %d\n", ref && tiles.query()->isValidPolyRef(ref, &all) ? 1 : 0);
    }
    // Ways between pairs of ground points, as the playtest bot asks for them: the polygon
    // corridor (short rooms cut it off part-way) and its corners.
    for (int i = 0; i < 40; ++i) {
        float a[3], b[3], from[3], to[3], distance = 0;
        for (int k = 0; k < 3; ++k) a[k] = bmin[k] + rng.next() * (bmax[k] - bmin[k]);
        for (int k = 0; k < 3; ++k) b[k] = bmin[k] + rng.next() * (bmax[k] - bmin[k]);
        dtPolyRef startRef = 0, endRef = 0;
        std::printf("way %d", i);
        if (!tiles.nearestPoint(a, 20.0f, all, startRef, from, distance) ||
            !tiles.nearestPoint(b, 20.0f, all, endRef, to, distance)) {
            std::printf(" off\n");
            continue;
        }
        const int room = i % 4 == 0 ? 3 : 256;
        std::vector<dtPolyRef> polys(static_cast<size_t>(room));
        int count = 0;
        const dtStatus s = tiles.query()->findPath(startRef, endRef, from, to, &all, polys.data(), &count, room);
        std::printf(" status %x count %d", s, count);
        for (int k = 0; k < count; ++k) std::printf(" %u", polys[static_cast<size_t>(k)]);
        if (dtStatusSucceed(s) && count > 0) {
            float corners[kMaxStraight * 3];
            int n = 0;
            tiles.query()->findStraightPath(from, to, polys.data(), count, corners, nullptr, nullptr, &n, kMaxStraight, 0);
            std::printf(" corners %d", n);
            printFloats("at", corners, 3 * n);
        }
        std::printf("\n");
    }
}

float pathLength(const NavMeshTiles& tiles, const dtCrowdAgent& ag, int& corners) {
    float points[kMaxStraight * 3];
    unsigned char flags[kMaxStraight];
    dtPolyRef refs[kMaxStraight];
    corners = 0;
    const dtStatus s = tiles.query()->findStraightPath(
        ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(), points,
        flags, refs, &corners, kMaxStraight, 0);
    if (dtStatusFailed(s) || corners == 0) return dtVdist(ag.npos, ag.corridor.getTarget());
    float length = 0;
    const float* from = ag.npos;
    for (int i = 0; i < corners; ++i) {
        length += dtVdist(from, &points[3 * i]);
        from = &points[3 * i];
    }
    return length;
}

void dumpAgent(const NavMeshTiles& tiles, dtCrowd& crowd, int idx) {
    const dtCrowdAgent& ag = *crowd.getAgent(idx);
    std::printf("  agent %d active %d state %d target %d replan %d neis %d", idx, ag.active ? 1 : 0,
                ag.state, ag.targetState, ag.targetReplan ? 1 : 0, ag.nneis);
    if (!ag.active) {
        std::printf("\n");
        return;
    }
    printFloats("pos", ag.npos, 3);
    printFloats("vel", ag.vel, 3);
    std::printf(" corridor");
    for (int i = 0; i < ag.corridor.getPathCount(); ++i)
        std::printf(" %u", ag.corridor.getPath()[i]);
    printFloats("end", ag.corridor.getTarget(), 3);
    int corners = 0;
    const float length = pathLength(tiles, ag, corners);
    std::printf(" corners %d", corners);
    printFloats("length", &length, 1);
    std::printf("\n");
}

// Places agents, sends each to another's place, and steps the crowd; midway one agent is
// stopped, one removed and re-sent, and the crowd is moved into a bigger one with every
// agent's position and velocity, as the navigation world does when it runs out of room.
// A place on the mesh and its polygon.
using Spot = std::pair<dtPolyRef, std::vector<float>>;

// Up to `wanted` places on the mesh under random points inside the bounds (the sequence
// seeded with `seed`, at most `tries` points).
std::vector<Spot> randomSpots(const NavMeshTiles& tiles, const float* bmin, const float* bmax, std::uint32_t seed,
                              int tries, size_t wanted) {
    dtQueryFilter all;
    Lcg rng{seed};
    std::vector<Spot> spots;
    for (int t = 0; t < tries && spots.size() < wanted; ++t) {
        float p[3];
        for (int k = 0; k < 3; ++k) p[k] = bmin[k] + rng.next() * (bmax[k] - bmin[k]);
        const float half[3] = {1.0f, bmax[1] - bmin[1] + 1.0f, 1.0f};
        dtPolyRef ref = 0;
        float at[3];
        if (tiles.placement(p, half, all, ref, at)) spots.push_back({ref, {at[0], at[1], at[2]}});
    }
    return spots;
}

void dumpCrowd(NavMeshTiles& tiles, const float* bmin, const float* bmax) {
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd->init(32, 1.0f, tiles.mesh())) {
        std::printf("crowd init failed\n");
        dtFreeCrowd(crowd);
        return;
    }
    setAvoidance(*crowd);
    std::vector<int> agents;
    const std::vector<Spot> spots = randomSpots(tiles, bmin, bmax, 777u, 400, static_cast<size_t>(kAgents));
    std::printf("crowd spots %zu\n", spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        const float radius = 0.3f + 0.1f * static_cast<float>(i % 4);
        const dtCrowdAgentParams p =
            agentParams(radius, 2.0f + 0.25f * static_cast<float>(i % 5), i % 2 == 0);
        const int idx = crowd->addAgent(spots[i].second.data(), &p);
        agents.push_back(idx);
        std::printf("  add %zu -> %d\n", i, idx);
    }
    auto sendAll = [&](dtCrowd& c) {
        for (size_t i = 0; i < agents.size(); ++i) {
            if (agents[i] < 0) continue;
            const auto& goal = spots[(i * 7 + 3) % spots.size()];
            std::printf("  move %zu %d\n", i,
                        c.requestMoveTarget(agents[i], goal.first, goal.second.data()) ? 1 : 0);
        }
    };
    sendAll(*crowd);
    for (int step = 1; step <= kSteps; ++step) {
        crowd->update(kDt, nullptr);
        if (step == 60 && agents.size() > 2) {
            dtCrowdAgentParams p = crowd->getAgent(agents[1])->params;
            p.maxSpeed = 0;
            crowd->updateAgentParameters(agents[1], &p);
            crowd->removeAgent(agents[2]);
            const dtCrowdAgentParams q = agentParams(0.5f, 3.0f, true);
            agents[2] = crowd->addAgent(spots[2].second.data(), &q);
            const auto& goal = spots[0];
            std::printf(
                "  re-add %d move %d\n", agents[2],
                crowd->requestMoveTarget(agents[2], goal.first, goal.second.data()) ? 1 : 0);
        }
        if (step == 120) {
            dtCrowd* bigger = dtAllocCrowd();
            bigger->init(64, 1.2f, tiles.mesh());
            setAvoidance(*bigger);
            for (int& idx : agents) {
                if (idx < 0) continue;
                const dtCrowdAgent* old = crowd->getAgent(idx);
                dtCrowdAgentParams p = old->params;
                const int moved = bigger->addAgent(old->npos, &p);
                if (moved >= 0) dtVcopy(bigger->getEditableAgent(moved)->vel, old->vel);
                idx = moved;
            }
            dtFreeCrowd(crowd);
            crowd = bigger;
            sendAll(*crowd);
            std::printf("  regrown\n");
        }
        if (step % 20 == 0 || step < 4) {
            std::printf(" step %d\n", step);
            for (int idx : agents)
                if (idx >= 0) dumpAgent(tiles, *crowd, idx);
        }
    }
    dtFreeCrowd(crowd);
}

// A crowd walks while the ground of some of its agents is taken away, as when a surface is
// disabled: those agents must turn invalid, the others walk on. One agent's move is
// called off before.
// Returns which of `ground` went: the one the first agent stands on.
size_t dumpGroundGoing(NavMeshTiles& tiles, const std::vector<dtTileRef>& ground, const float* bmin,
                       const float* bmax) {
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(16, 1.0f, tiles.mesh());
    setAvoidance(*crowd);
    std::vector<int> agents;
    const std::vector<Spot> spots = randomSpots(tiles, bmin, bmax, 99u, 200, 8);
    size_t gone = 0;
    while (!spots.empty() && gone + 1 < ground.size() &&
           !tiles.polyOnTile(spots[0].first, ground[gone]))
        ++gone;
    const dtTileRef going = ground[gone];
    for (size_t i = 0; i < spots.size(); ++i) {
        const dtCrowdAgentParams p = agentParams(0.4f, 3.0f, true);
        agents.push_back(crowd->addAgent(spots[i].second.data(), &p));
        const auto& goal = spots[(i + 3) % spots.size()];
        crowd->requestMoveTarget(agents.back(), goal.first, goal.second.data());
        std::printf("ground agent %d on %d\n", agents.back(),
                    tiles.polyOnTile(spots[i].first, going) ? 1 : 0);
    }
    for (int step = 1; step <= 90; ++step) {
        if (step == 20 && !agents.empty())
            std::printf(" reset %d\n", crowd->resetMoveTarget(agents[0]) ? 1 : 0);
        if (step == 45) {
            tiles.remove(going);
            std::printf(" ground gone\n");
        }
        crowd->update(kDt, nullptr);
        if (step % 15 == 0) {
            std::printf(" step %d\n", step);
            for (int idx : agents) dumpAgent(tiles, *crowd, idx);
        }
    }
    dtFreeCrowd(crowd);
    return gone;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nav_backend_dump <folder of .navmesh files>\n");
        return 2;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(argv[1], ec))
        if (e.path().extension() == sj::NavMeshDataFile::kExtension) files.push_back(e.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "nav_backend_dump: no .navmesh files in %s\n", argv[1]);
        return 2;
    }
    std::sort(files.begin(), files.end());
    std::vector<std::vector<unsigned char>> tilesData;
    for (const fs::path& file : files) {
        std::printf("mesh %s\n", file.filename().string().c_str());
        std::vector<unsigned char> data;
        if (!readTile(file, data)) return 1;
        NavMeshTiles tiles;
        std::string error;
        const dtTileRef tile = tiles.add(data, error);
        if (!tile) {
            std::printf("error %s\n", error.c_str());
            return 1;
        }
        std::printf("tile %u polys %d\n", static_cast<unsigned>(tile), tiles.polygonCount(tile));
        const auto* header = reinterpret_cast<const dtMeshHeader*>(data.data());
        dumpQueries(tiles, header->bmin, header->bmax);
        dumpCrowd(tiles, header->bmin, header->bmax);
        tilesData.push_back(std::move(data));
    }
    // Every mesh at once, as a scene with several surfaces holds them; one goes and comes
    // back under a new reference, and the queries see the right one.
    NavMeshTiles all;
    std::vector<dtTileRef> refs;
    for (const auto& data : tilesData) {
        std::string error;
        refs.push_back(all.add(data, error));
        std::printf("all add %u\n", static_cast<unsigned>(refs.back()));
    }
    const auto* first = reinterpret_cast<const dtMeshHeader*>(tilesData[0].data());
    const size_t gone = dumpGroundGoing(all, refs, first->bmin, first->bmax);
    const dtPolyRef stale = static_cast<dtPolyRef>(refs[gone]) | 1u;
    std::string error;
    refs[gone] = all.add(tilesData[gone], error);
    dtQueryFilter any;
    std::printf("all re-add %zu as %u polys %d on %d stale %d\n", gone,
                static_cast<unsigned>(refs[gone]), all.polygonCount(refs[gone]),
                all.polyOnTile(static_cast<dtPolyRef>(refs[gone]) | 1u, refs[gone]) ? 1 : 0,
                all.query()->isValidPolyRef(stale, &any) ? 1 : 0);
    dumpQueries(all, first->bmin, first->bmax);
    return 0;
}
