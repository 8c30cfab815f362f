// Every scene of the shipped build list that walks people on a navigation mesh ships that
// mesh baked from its current ground: a missing or stale file would be baked at load
// (about a second and a hundred megabytes for a large level). Rebake with tools/navbake
// (or tools/scenes/make_gameplay_scene.py --bake for the kill-target environments).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/DataValue.h"
#include "platform/nav/NavSceneBaker.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedNavMesh, EverySurfaceOfEveryBuildListSceneHasAFreshBakedMesh) {
    const fs::path content = fs::path(SJ_SOURCE_DIR) / "content";
    std::string error;
    const sj::DataValue build = sj::DataValue::parseJson(readText(content / "build.json"), error);
    ASSERT_EQ(error, "");
    const sj::DataValue* scenes = build.find("scenes");
    ASSERT_TRUE(scenes && scenes->isArray());
    sj::NavSceneBaker baker(content / "navmesh", content / "templates", /*checkOnly=*/true);
    baker.includeSwitchedOffParts(true);
    std::map<std::string, int> surfacesOf;
    for (const sj::DataValue& entry : scenes->items()) {
        const std::string& name = entry.asString();
        const fs::path scene = content / "scenes" / (name + ".json");
        const size_t before = baker.reports().size();
        baker.bakeScene(scene);
        surfacesOf[name] = static_cast<int>(baker.reports().size() - before);
        // A scene that names a surface is one that needs a mesh: none may be skipped.
        if (readText(scene).find("\"NavMeshSurface\"") != std::string::npos) {
            EXPECT_GT(surfacesOf[name], 0) << name << " holds a surface the check did not see";
        }
    }
    for (const std::string& e : baker.errors()) ADD_FAILURE() << e;
    for (const auto& r : baker.reports())
        EXPECT_EQ(r.result, sj::NavSceneBaker::Result::UpToDate)
            << r.scene << ": " << r.surface << " -> " << r.file << ": " << r.detail;
    // The kill-target scene keeps its five environments switched off until a level picks one.
    EXPECT_EQ(surfacesOf["gameplay"], 5);
}

}  // namespace
