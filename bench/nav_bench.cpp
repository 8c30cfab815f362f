// Navigation costs: one frame of 100 agents walking through each other with avoidance,
// baking a small level's mesh (what navbake saves the game at scene start), starting a
// scene whose mesh is already baked, and a nearest-point query.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationWorld.h"

namespace {

using namespace sj;

std::string numbered(std::string name, int i) {
    name += std::to_string(i);
    return name;
}

// A 60 x 60 level with a raised deck, a ramp up to it and a row of rocks.
NavMeshSurface* buildLevel(Engine& engine, float voxelSize, const std::string& bakedData = "") {
    GameObject* ground = engine.createObject("Level");
    // Kept inactive while the parts are added, so that the surface starts only at SetActive(true)
    // below, with the boxes, ramp and rocks all in place.
    ground->SetActive(false);
    auto* surface = ground->AddComponent<NavMeshSurface>();
    surface->voxelSize = voxelSize;
    surface->bakedData = bakedData;
    auto* src = ground->AddComponent<NavMeshSource>();
    // Boxes are a centre and a size: the ground's top lies at y 0 and the deck's at y 1, with the
    // deck reaching from 14 to 26 in x and z.
    src->boxes.push_back({{0, -0.5f, 0}, {60, 1, 60}});
    src->boxes.push_back({{20, 0.5f, 20}, {12, 1, 12}});
    // The ramp climbs 1 over a run of 6, from x 8 to x 14, where it meets the deck's edge at the
    // deck's height. Its two triangles share the diagonal from corner 0 to corner 2.
    src->vertices = {{8, 0, 16}, {8, 0, 24}, {14, 1, 24}, {14, 1, 16}};
    src->triangles = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 8; ++i) {
        GameObject* rock = engine.createObject(numbered("Rock", i), &ground->transform());
        // Rocks stand at x -21, -15 and so on to 21, each 2 wide, which leaves gaps of 4 between
        // them.
        rock->transform().setLocalPosition({-21.0f + 6.0f * static_cast<float>(i), 0, -5});
        rock->AddComponent<NavMeshObstacle>()->size = {2, 2, 2};
    }
    ground->SetActive(true);
    return surface;
}

NavGeometry levelGeometry(float voxelSize) {
    registerNavClasses();
    Engine engine;
    NavMeshSurface* surface = buildLevel(engine, voxelSize);
    std::vector<std::string> problems;
    return surface->collectGeometry(engine.roots(), problems);
}

void BM_BakeSmallMesh(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    // Benchmark arguments are whole numbers, so the voxel size is passed in thousandths: 167
    // becomes 0.167.
    const float voxel = static_cast<float>(state.range(0)) / 1000.0f;
    // Collected once, outside the loop, so only the bake is timed. The same voxel size goes to the
    // surface and to the bake settings.
    const NavGeometry geometry = levelGeometry(voxel);
    NavBakeSettings settings;
    settings.voxelSize = voxel;
    int polygons = 0;
    for (auto _ : state) {
        NavBakeResult r = NavMeshBaker::bake(geometry, settings);
        polygons = r.polygonCount;
        benchmark::DoNotOptimize(r.data.data());
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeSmallMesh)->Arg(167)->Arg(250)->Unit(benchmark::kMillisecond);

// Scene start with the mesh found in the cache: geometry collected, key computed, file
// read and checked, tile added.
void BM_SceneStartWithBakedMesh(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    registerNavClasses();
    const auto dir = std::filesystem::temp_directory_path() / "sj_nav_bench_cache";
    // Starts from an empty folder, so the files read below come from this run's own first pass.
    std::filesystem::remove_all(dir);
    {
        Engine engine;
        NavigationWorld nav(engine);
        nav.setDataDirectories({}, dir);
        // This untimed pass fills the cache. The timed passes must build the same level with the
        // same voxel size and name, or they would not find its mesh.
        buildLevel(engine, 0.5f / 3.0f, "Bench");
    }
    for (auto _ : state) {
        Engine engine;
        NavigationWorld nav(engine);
        nav.setDataDirectories({}, dir);
        NavMeshSurface* s = buildLevel(engine, 0.5f / 3.0f, "Bench");
        // The state is already settled here without a frame having run, because the surface loads
        // while buildLevel activates it. A pass that baked instead would time the wrong work, so
        // it is reported as an error.
        if (s->state() != NavMeshSurface::State::LoadedCache) state.SkipWithError("not loaded from cache");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneStartWithBakedMesh)->Unit(benchmark::kMillisecond);

class Crowd {
public:
    explicit Crowd(int count) {
        Log::SetEchoToStderr(false);
        registerNavClasses();
        buildLevel(engine, 0.25f);
        // Two groups cross the level in opposite directions, through each other.
        for (int i = 0; i < count; ++i) {
            // Rows lie at z -9 to 9 and columns are 2 apart. Walker 57 gets row 5 and column 0 and
            // heads west, so it starts at x 24, z 5. The first 100 walkers all start at different
            // places; walker 100 would start on top of walker 0.
            const float row = static_cast<float>(i % 10) * 2.0f - 9.0f;
            const float col = static_cast<float>(i / 10 % 5) * 2.0f;
            const bool east = (i / 10) % 2 == 0;
            NavMeshAgent* a = engine.createObject(numbered("Walker", i))->AddComponent<NavMeshAgent>();
            a->Warp({east ? -24.0f + col : 24.0f - col, 0, row});
            agents.push_back(a);
            goals.push_back({east ? 24.0f : -24.0f, 0, row});
            a->SetDestination(goals.back());
        }
    }
    void frame() {
        engine.frame(0.02);
        // agents and goals run in parallel, so index i must mean the same walker in both. This
        // check is part of the timed frame.
        for (size_t i = 0; i < agents.size(); ++i) {
            if (agents[i]->remainingDistance() < 1.0f) {
                goals[i].x = -goals[i].x;  // turn round and cross again
                agents[i]->SetDestination(goals[i]);
            }
        }
    }
    // Members are built in this order before the constructor's body runs: nav needs the engine,
    // and buildLevel needs both. Destruction goes the other way, so nav goes before the engine it
    // refers to.
    Engine engine;
    NavigationWorld nav{engine};
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
};

void BM_CrowdFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // Two seconds of walking, left out of the timing.
    for (int i = 0; i < 100; ++i) crowd.frame();  // under way and meeting
    for (auto _ : state) crowd.frame();
    state.counters["onMesh"] = crowd.nav.agentsOnMesh();
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    registerNavClasses();
    Engine engine;
    NavigationWorld nav(engine);
    buildLevel(engine, 0.25f);
    NavMeshHit hit;
    float x = -40;
    for (auto _ : state) {
        // The level ends at z 30, so a point at z 110 is at least 80 from it and the search has to
        // reach far, yet stays within the limit of 90. Even the furthest x used, about 41.6, is
        // only some 81 away.
        benchmark::DoNotOptimize(NavMesh::SamplePosition({x, 0, 110}, hit, 90, NavMesh::AllAreas));
        // Moves the point on each pass, so that the queries do not all repeat one position.
        x = x > 40 ? -40 : x + 1.7f;
    }
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

}  // namespace
