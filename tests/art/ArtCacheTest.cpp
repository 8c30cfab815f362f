// The generated art kept between runs: made once, read back identical, and never used when
// the file is damaged, of another generator version, or cannot be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ScratchFolderTest.h"
#include "art/ArtCache.h"
#include "art/MeshCatalogue.h"
#include "art/MeshTextures.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/Mesh.h"
#include "platform/media/Texture2D.h"

namespace sj {
namespace {

namespace fs = std::filesystem;

const int kAssets = static_cast<int>(meshRecipes().size() + textureRecipes().size());

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void writeAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Every generated mesh and texture of `got` is, byte for byte, the freshly made one.
void expectSameArt(const AssetLibrary& got, const AssetLibrary& fresh) {
    for (const auto& m : fresh.all<Mesh>()) {
        auto g = got.find<Mesh>(m->name);
        ASSERT_TRUE(g) << m->name;
        EXPECT_TRUE(sameBytes(g->vertices, m->vertices) && sameBytes(g->normals, m->normals) &&
                    sameBytes(g->uv, m->uv) && sameBytes(g->triangles, m->triangles))
            << m->name;
    }
    for (const auto& t : fresh.all<Texture2D>()) {
        auto g = got.find<Texture2D>(t->name);
        ASSERT_TRUE(g) << t->name;
        EXPECT_EQ(g->width(), t->width()) << t->name;
        EXPECT_TRUE(sameBytes(g->pixels(), t->pixels())) << t->name;
        EXPECT_EQ(g->recipe, t->recipe) << t->name;
    }
}

class ArtCacheFolder : public sjtest::ScratchFolderTest {
protected:
    ArtCacheFolder() : ScratchFolderTest("sj_art_cache") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        registerArtAssets(fresh);
    }

    // One run's worth: a library filled through a cache in `folder`.
    ArtCache::Counts run(const fs::path& folder, AssetLibrary& lib) {
        ArtCache cache(folder);
        registerArtAssets(lib, &cache);
        return cache.counts();
    }
    AssetLibrary fresh;
};

TEST_F(ArtCacheFolder, TheFirstRunMakesTheArtAndLaterRunsReadTheSameBytes) {
    AssetLibrary first, second;
    ArtCache::Counts c = run(dir / "art", first);
    EXPECT_EQ(c.made, kAssets);
    EXPECT_EQ(c.read, 0);
    EXPECT_TRUE(fs::is_regular_file(dir / "art/generated-art.cache"));
    c = run(dir / "art", second);
    EXPECT_EQ(c.read, kAssets);
    EXPECT_EQ(c.made, 0);
    EXPECT_EQ(c.refused, 0);
    expectSameArt(first, fresh);
    expectSameArt(second, fresh);
}

// The entries of a cache file, as the test sees them: each header is key, size, check sum.
struct EntryView {
    std::size_t at;  // offset of the header
    std::uint64_t size;
};
std::vector<EntryView> entriesOf(const std::string& bytes) {
    std::vector<EntryView> out;
    for (std::size_t at = 8; at + 24 <= bytes.size();) {
        std::uint64_t size = 0;
        std::memcpy(&size, bytes.data() + at + 8, 8);
        out.push_back({at, size});
        at += 24 + size;
    }
    return out;
}

// A mesh entry whose indices point past its vertices, with a check sum that fits: the
// contents are looked over too, not only the sum.
void pointAMeshPastItsVertices(std::string& bytes) {
    for (const EntryView& e : entriesOf(bytes)) {
        const char* p = bytes.data() + e.at + 24;
        std::uint32_t n[4];
        std::memcpy(n, p, sizeof n);
        if (e.size != 16 + std::uint64_t(n[0]) * 12 + std::uint64_t(n[1]) * 12 + std::uint64_t(n[2]) * 8 +
                          std::uint64_t(n[3]) * 4 || n[3] == 0)
            continue;
        const std::int32_t past = static_cast<std::int32_t>(n[0]);
        std::memcpy(bytes.data() + e.at + 24 + e.size - 4, &past, 4);
        const std::uint64_t sum = ArtCache::checkSum(std::string_view(bytes.data() + e.at + 24, e.size));
        std::memcpy(bytes.data() + e.at + 16, &sum, 8);
        return;
    }
    FAIL() << "no mesh entry found";
}

TEST_F(ArtCacheFolder, ADamagedOrForeignFileIsMadeAfreshAndWrittenAgain) {
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
        bool everything;  // true: no entry can be used
    };
    const Damage damages[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, false},
        {"a flipped byte near the end", [](std::string& b) { b[b.size() - 100] ^= 0x5a; }, false},
        {"empty", [](std::string& b) { b.clear(); }, true},
        {"not a cache file", [](std::string& b) { b[0] = 'X'; }, true},
        {"a size beyond the file", [](std::string& b) { std::memset(b.data() + 8 + 8, 0x7f, 8); }, true},
        {"another generator version",
         [](std::string& b) {
             for (const EntryView& e : entriesOf(b)) b[e.at] ^= 0x01;
         },
         true},
        {"a mesh whose indices point past its vertices", pointAMeshPastItsVertices, false},
    };
    AssetLibrary made;
    run(dir / "art", made);
    const std::string good = readAll(dir / "art/generated-art.cache");
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bad = good;
        d.apply(bad);
        writeAll(dir / "art/generated-art.cache", bad);
        AssetLibrary lib;
        ArtCache::Counts c = run(dir / "art", lib);
        EXPECT_GT(c.made, 0);
        if (d.everything) {
            EXPECT_EQ(c.made, kAssets);
        }
        EXPECT_EQ(c.read + c.made, kAssets);
        expectSameArt(lib, fresh);
        // Written again whole: the next run reads everything.
        AssetLibrary next;
        c = run(dir / "art", next);
        EXPECT_EQ(c.read, kAssets);
        EXPECT_EQ(readAll(dir / "art/generated-art.cache"), good);
    }
}

TEST_F(ArtCacheFolder, AFolderThatCannotBeWrittenStillGivesTheWholeArt) {
    writeAll(dir / "taken", "a file where the folder would go");
    AssetLibrary lib;
    ArtCache::Counts c = run(dir / "taken/art", lib);
    EXPECT_EQ(c.made, kAssets);
    EXPECT_EQ(c.writeFailed, 1);
    expectSameArt(lib, fresh);
    EXPECT_EQ(readAll(dir / "taken"), "a file where the folder would go");
}

// What the generators make is pinned to the cache's version: a recipe that changes its
// output without a new kArtVersion would let old runs' caches show the old art. When a
// recipe is changed on purpose, bump ArtCache::kArtVersion and put both new values here.
TEST(ArtCacheVersion, TheGeneratedArtIsWhatThisVersionMakes) {
    AssetLibrary lib;
    registerArtAssets(lib);
    std::string all;
    for (std::string_view r : meshRecipes()) {
        auto m = lib.find<Mesh>("meshes/" + std::string(r));
        ASSERT_TRUE(m);
        all.append(reinterpret_cast<const char*>(m->vertices.data()), m->vertices.size() * sizeof(Vector3));
        all.append(reinterpret_cast<const char*>(m->normals.data()), m->normals.size() * sizeof(Vector3));
        all.append(reinterpret_cast<const char*>(m->uv.data()), m->uv.size() * sizeof(Vector2));
        all.append(reinterpret_cast<const char*>(m->triangles.data()), m->triangles.size() * sizeof(int));
    }
    for (std::string_view r : textureRecipes()) {
        auto t = lib.find<Texture2D>("textures/" + std::string(r));
        ASSERT_TRUE(t);
        all.append(reinterpret_cast<const char*>(t->pixels().data()), t->pixels().size());
    }
    const std::uint64_t h = ArtCache::checkSum(all);
    EXPECT_EQ(ArtCache::kArtVersion, 1u);
    EXPECT_EQ(h, 0x6b73d0388191ca0eull) << std::hex << "0x" << h;
}

}  // namespace
}  // namespace sj
