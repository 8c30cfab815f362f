/*
 * Runs a navigation surface through its ways of getting a mesh: from a shipped file, from the
 * cache, or by baking. The fixture keeps both folders on disk between loads, while each load
 * builds and drops its own engine, so only the files carry anything over. Tests change the ground,
 * the walker or the files between loads, then read the surface's state and the log to see which
 * way was taken. The last test sets no folders and covers failed bakes and baking in memory.
 */
#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "NavTestSupport.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshDataFile.h"

namespace sj::test {
namespace {

using State = NavMeshSurface::State;

class BakedMeshCache : public ::testing::Test {
protected:
    // Only the shipped folder is made here, as a target for copying. The cache folder is left to
    // the first bake, which has to create it to write its file.
    BakedMeshCache() {
        registerNavClasses();
        std::filesystem::create_directories(baked);
    }

    // Starts the scene in a fresh engine, as a new run of the game would.
    State load(float groundSize = 20, float agentRadius = 0.5f) {
        Engine engine;
        NavigationWorld nav(engine);
        nav.setDataDirectories(baked, cache);
        GameObject* ground = engine.createObject("Ground");
        // The surface gets its mesh on activation, so its settings and the ground box must be in
        // place first. Added to an active object without geometry, it would fail at once, as the
        // last test shows.
        ground->SetActive(false);
        auto* surface = ground->AddComponent<NavMeshSurface>();
        surface->voxelSize = 0.25f;
        surface->agentRadius = agentRadius;
        surface->bakedData = "Level";
        // The box is centred at -0.5 with a height of 1, so its top lies at 0, the height of the
        // sampled points.
        ground->AddComponent<NavMeshSource>()->boxes.push_back({{0, -0.5f, 0}, {groundSize, 1, groundSize}});
        ground->SetActive(true);
        // Whatever the source, the mesh in use is the mesh of this ground.
        NavMeshHit hit;
        // The walkable area ends one agent radius inside the ground. With size 20 and radius 0.5
        // the edge is 9.5: the point at 9.0 is on the mesh, and the one at 10.5 is 1.0 beyond it,
        // out of reach of the 0.5 search. A mesh of another ground size would fail one of the two.
        const float edge = groundSize * 0.5f - agentRadius;
        EXPECT_TRUE(NavMesh::SamplePosition({edge - 0.5f, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
        EXPECT_FALSE(NavMesh::SamplePosition({edge + 1.0f, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
        return surface->state();
    }

    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of declaration.
    TempFolder folder;
    std::filesystem::path baked = folder.path / "baked";
    std::filesystem::path cache = folder.path / "cache";
    std::filesystem::path cacheFile = cache / "Level.navmesh";
};

TEST_F(BakedMeshCache, BakesOnceThenLoadsAndBakesAgainWhenGeometryOrSettingsChange) {
    LogCapture log;
    EXPECT_EQ(load(), State::Baked);
    EXPECT_TRUE(log.contains("baking the mesh of Ground at load"));
    EXPECT_TRUE(log.contains("missing"));
    ASSERT_TRUE(std::filesystem::exists(cacheFile));

    log.lines.clear();
    EXPECT_EQ(load(), State::LoadedCache);
    EXPECT_FALSE(log.contains("baking"));

    EXPECT_EQ(load(24), State::Baked);  // the ground grew
    EXPECT_TRUE(log.contains("stale"));
    // The bake for the larger ground replaced the cache under the same file name, so the cache
    // holds one mesh per name, that of the latest bake.
    EXPECT_EQ(load(24), State::LoadedCache);
    EXPECT_EQ(load(24, 0.8f), State::Baked);  // a wider walker
    EXPECT_EQ(load(24, 0.8f), State::LoadedCache);
}

TEST_F(BakedMeshCache, ShippedFileComesFirstAndAStaleOneFallsBackToTheCache) {
    load();
    // The cache and the shipped file share one format, so a copied cache serves as a shipped mesh.
    // Removing the cache leaves the copy as the only possible source.
    std::filesystem::copy_file(cacheFile, baked / "Level.navmesh");
    std::filesystem::remove(cacheFile);
    EXPECT_EQ(load(), State::LoadedBaked);
    EXPECT_FALSE(std::filesystem::exists(cacheFile)) << "nothing baked, nothing cached";

    // The shipped file is stale for a changed level; the game bakes and caches its own.
    EXPECT_EQ(load(30), State::Baked);
    EXPECT_EQ(load(30), State::LoadedCache);
    // The cache now holds the mesh for size 30, but the shipped file still fits size 20 and is
    // used without a bake.
    EXPECT_EQ(load(), State::LoadedBaked);
}

TEST_F(BakedMeshCache, DamagedFilesAreBakedAgain) {
    load();
    const auto size = std::filesystem::file_size(cacheFile);
    // Each round starts from a whole cache file, since the round before ended with it rewritten.
    // The log is captured after the damage is done, so it holds only what the two loads write.
    auto damage = [&](auto&& how) {
        how();
        LogCapture log;
        EXPECT_EQ(load(), State::Baked);
        EXPECT_TRUE(log.contains("damaged"));
        EXPECT_EQ(load(), State::LoadedCache);  // and the cache was rewritten whole
    };
    damage([&] { std::filesystem::resize_file(cacheFile, size / 2); });
    damage([&] {
        // Opening for both reading and writing keeps the contents, so a single byte changes and
        // the length stays right.
        std::fstream f(cacheFile, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 20));
        f.put('\x5a');
    });
    damage([&] { std::ofstream(cacheFile, std::ios::app) << "tail"; });
    damage([&] { std::ofstream(cacheFile, std::ios::trunc) << "not a mesh"; });
    // Written whole, with a check sum that matches, yet a polygon names a vertex that is
    // not there: Detour would read outside the tile.
    damage([&] {
        std::string bytes;
        {
            std::ifstream in(cacheFile, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GE(bytes.size(), 32u);
        std::uint64_t key = 0;
        // The same key is written back below; with another one the file would count as stale and
        // never show that its contents are checked.
        std::memcpy(&key, bytes.data() + 8, sizeof key);  // the geometry key, little-endian
        std::vector<unsigned char> tile;
        std::string why;
        ASSERT_EQ(NavMeshDataFile::read(cacheFile, key, tile, why), NavMeshDataFile::Status::Ok) << why;
        dtMeshHeader h;
        std::memcpy(&h, tile.data(), sizeof h);
        // A Detour tile starts with the header, then the vertices at 12 bytes each (three floats),
        // then the polygons, with each section rounded up to 4 bytes. A 100-byte header and 4
        // vertices put the first polygon at 100 + 48 = 148.
        const size_t firstPoly = ((sizeof h + 3) & ~size_t{3}) + ((12 * static_cast<size_t>(h.vertCount) + 3) & ~size_t{3});
        dtPoly p;
        std::memcpy(&p, tile.data() + firstPoly, sizeof p);
        // Index 65520, far beyond the few vertices of this flat ground.
        p.verts[1] = 0xfff0;
        std::memcpy(tile.data() + firstPoly, &p, sizeof p);
        ASSERT_TRUE(NavMeshDataFile::write(cacheFile, key, tile, why)) << why;
    });
    LogCapture log;
    EXPECT_EQ(load(), State::LoadedCache);
    EXPECT_FALSE(log.contains("damaged"));
}

TEST(BakedMeshWithoutFolders, BakesInMemoryAndAFailedBakeLeavesNoMesh) {
    registerNavClasses();
    LogCapture log;
    Engine engine;
    NavigationWorld nav(engine);
    // The object is already active, so the surface tries to build as soon as it is added and finds
    // no geometry.
    auto* surface = engine.createObject("Empty")->AddComponent<NavMeshSurface>();
    EXPECT_EQ(surface->state(), State::Failed);
    EXPECT_TRUE(log.contains("Empty cannot be baked: there is no walkable geometry"));
    EXPECT_EQ(nav.surfaceCount(), 0);

    GameObject* bad = engine.createObject("Bad");
    bad->SetActive(false);
    bad->AddComponent<NavMeshSurface>();
    auto* source = bad->AddComponent<NavMeshSource>();
    source->vertices = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}};
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    source->triangles = {0, 1, 3};
    bad->SetActive(true);
    EXPECT_TRUE(log.contains("Bad: NavMeshSource: triangle index 3 has no vertex"));

    // Ground added after the surface counts once the surface builds again.
    engine.createObject("Floor")->AddComponent<NavMeshSource>()->boxes.push_back({{0, -0.5f, 0}, {8, 1, 8}});
    surface->BuildNavMesh();
    EXPECT_EQ(surface->state(), State::Baked);
    // The one mesh belongs to the rebuilt surface; the failed attempts left none behind.
    EXPECT_EQ(nav.surfaceCount(), 1);
    EXPECT_TRUE(log.contains("no folder for baked meshes is set"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace sj::test
