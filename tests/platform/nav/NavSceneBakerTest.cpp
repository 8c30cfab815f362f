/*
 * Runs the scene baker on scene files and checks what it reports, what it writes and whether the
 * game accepts the result. A scene goes in with an output folder and a template folder, and each
 * surface in it yields one report: written, up to date, stale or failed. The first test then loads
 * the same scene into an engine whose world points at that output folder, which ties the tool's
 * file to what the game looks for. Files are written under a temporary folder, so the fixtures
 * stay as they are.
 */
#include <fstream>
#include <sstream>

#include "NavTestSupport.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSceneBaker.h"

namespace sj::test {
namespace {

// A game class the bake tool knows nothing of.
class Crocodile : public Component {
public:
    float bite = 0;
    static void Describe(ClassBuilder<Crocodile>& c) { c.field("bite", &Crocodile::bite); }
};

const std::filesystem::path kFixtures = std::filesystem::path(SJ_FIXTURES_DIR) / "nav";
const std::filesystem::path kHarbour = kFixtures / "scenes" / "Harbour.json";

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SceneBake : public ::testing::Test {
protected:
    SceneBake() { ClassRegistry::global().add<Crocodile>("Crocodile"); }

    // Makes a new baker per call, so the reports hold this scene alone. An entry in errors() fails
    // the test even when expectOk is false: a stale file is a result, not an error. The empty
    // report returned when there is none avoids calling front() on an empty list.
    NavSceneBaker::Report bakeOnce(const std::filesystem::path& scene, bool check, bool expectOk) {
        NavSceneBaker baker(out, kFixtures / "templates", check);
        EXPECT_EQ(baker.bakeScene(scene), expectOk);
        for (const auto& e : baker.errors()) ADD_FAILURE() << e;
        EXPECT_EQ(baker.reports().size(), 1u);
        return baker.reports().empty() ? NavSceneBaker::Report{} : baker.reports().front();
    }

    TempFolder folder;
    // Built from folder.path, so it has to be declared after folder.
    std::filesystem::path out = folder.path / "navmesh";
};

TEST_F(SceneBake, BakesOnlyTheGroundAndTheGameLoadsTheFileItWrote) {
    const auto first = bakeOnce(kHarbour, false, true);
    EXPECT_EQ(first.result, NavSceneBaker::Result::Written);
    EXPECT_EQ(first.surface, "Ground");
    EXPECT_EQ(first.file, out / "Harbour.navmesh");
    EXPECT_GT(first.polygonCount, 0);
    // The same scene again must not be written a second time, and checking must come to the same
    // answer as baking.
    EXPECT_EQ(bakeOnce(kHarbour, false, true).result, NavSceneBaker::Result::UpToDate);
    EXPECT_EQ(bakeOnce(kHarbour, true, true).result, NavSceneBaker::Result::UpToDate);

    // The game, with every class of the scene, starts it and finds the file current.
    LogCapture log;
    Engine engine;
    NavigationWorld nav(engine);
    // Set before the scene is adopted, because the surface looks for its file when it starts.
    nav.setDataDirectories(out, folder.path / "cache");
    engine.templates().setDirectory(kFixtures / "templates");
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadFile(kHarbour, tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine.adopt(std::move(tree));
    auto* surface = engine.find("Ground")->GetComponent<NavMeshSurface>();
    // LoadedBaked, not Baked: the game took the tool's file instead of baking for itself, which
    // the log confirms.
    EXPECT_EQ(surface->state(), NavMeshSurface::State::LoadedBaked);
    EXPECT_FALSE(log.contains("baking"));

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-8, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    // The mask has one bit for the area that was hit: bit 0 on the ground here, bit 2 on the pier
    // below.
    EXPECT_EQ(hit.mask, 1 << 0);
    // The pier template, turned a quarter round: 8 long across x at z = 14.
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 14}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 2);
    // Unturned, the pier would run 4 units each way along z, from 10 to 18, and cover this point.
    // Not finding ground proves that the template's rotation was applied.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 16.5f}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas)) << "the rock";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 40}, hit, 1, NavMesh::AllAreas)) << "inactive ground";
}

TEST_F(SceneBake, CheckReportsAStaleFileAndWritesNothing) {
    bakeOnce(kHarbour, false, true);
    const auto before = std::filesystem::last_write_time(out / "Harbour.navmesh");
    std::string text = readText(kHarbour);
    // 11 is the length of the text replaced. The box grows from 30 to 32 wide, which is enough to
    // make the baked file out of date.
    text.replace(text.find("[30, 1, 20]"), 11, "[32, 1, 20]");
    // Keeps the name Harbour.json, since the output is named after the scene and has to meet the
    // file baked above.
    const std::filesystem::path changed = folder.path / "scenes" / "Harbour.json";
    std::filesystem::create_directories(changed.parent_path());
    std::ofstream(changed) << text;

    const auto stale = bakeOnce(changed, true, false);
    EXPECT_EQ(stale.result, NavSceneBaker::Result::Stale);
    EXPECT_EQ(std::filesystem::last_write_time(out / "Harbour.navmesh"), before);
    // The same changed scene without the check does write, so only the check held it back.
    EXPECT_EQ(bakeOnce(changed, false, true).result, NavSceneBaker::Result::Written);
}

TEST_F(SceneBake, RefusesTwoSurfacesWritingOneFileAndReportsBadScenes) {
    const std::filesystem::path scene = folder.path / "scenes" / "Twice.json";
    std::filesystem::create_directories(scene.parent_path());
    std::ofstream(scene) << R"({ "objects": [
        { "name": "A", "components": [ { "class": "NavMeshSurface", "bakedData": "Same",
            "collectObjects": 1 }, { "class": "NavMeshSource", "boxes": [ { "size": [4, 1, 4] } ] } ] },
        { "name": "B", "components": [ { "class": "NavMeshSurface", "bakedData": "Same",
            "collectObjects": 1 }, { "class": "NavMeshSource", "boxes": [ { "size": [6, 1, 6] } ] } ] } ] })";
    NavSceneBaker baker(out, folder.path, false);
    // The scene counts as failed although its first surface was written. The second has a larger
    // box and would otherwise replace that file with different ground.
    EXPECT_FALSE(baker.bakeScene(scene));
    ASSERT_EQ(baker.reports().size(), 2u);
    EXPECT_EQ(baker.reports()[0].result, NavSceneBaker::Result::Written);
    EXPECT_EQ(baker.reports()[1].result, NavSceneBaker::Result::Failed);

    EXPECT_FALSE(baker.bakeScene(folder.path / "none.json"));
    // Overwrites the scene with one whose template is not in the folder given to the baker.
    std::ofstream(scene) << R"({ "objects": [ { "template": "Missing" } ] })";
    EXPECT_FALSE(baker.bakeScene(scene));
    ASSERT_FALSE(baker.errors().empty());
    // This baker is used for several scenes and its errors add up, so the latest one is at the
    // back.
    EXPECT_NE(baker.errors().back().find("Missing"), std::string::npos);
}

}  // namespace
}  // namespace sj::test
