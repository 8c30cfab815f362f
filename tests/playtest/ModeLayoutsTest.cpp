// The three modes' gameplay scenes as shipped: each mode has its own baked navigation
// mesh, up to date with its layout, and modes 1 and 2 lay their levels out apart from
// mode 0 (the walk-through of the objective flow keeps mode 1's first level as it is).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavSceneBaker.h"

namespace sj {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(SJ_SOURCE_DIR) / "content";

json readScene(const std::string& name) {
    std::ifstream in(kContent / "scenes" / (name + ".json"));
    return json::parse(in);
}

const json* findObject(const json& objects, const std::string& name) {
    for (const json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (const json* found = findObject(o["children"], name)) return found;
    }
    return nullptr;
}

// Where a level's objects and its start stand in the world: the places of objects whose
// parents (up to the level) have none of their own.
std::vector<json> placesOf(const json& scene, int level) {
    std::vector<json> out;
    const json* levels = findObject(scene["objects"], "Levels");
    const json* spawns = findObject(scene["objects"], "SpawnPoints");
    auto collect = [&](const json& o, auto& self) -> void {
        if (o.contains("position")) {
            out.push_back(o["position"]);
            return;
        }
        if (o.contains("children"))
            for (const json& c : o["children"]) self(c, self);
    };
    for (const json& c : (*levels)["children"][static_cast<size_t>(level)]["children"]) collect(c, collect);
    collect((*spawns)["children"][static_cast<size_t>(level)], collect);
    return out;
}

TEST(ModeLayouts, EachModeShipsItsOwnMeshBakedFromItsLayout) {
    Log::SetEchoToStderr(false);
    NavSceneBaker check(kContent / "navmesh", kContent / "templates", true);
    for (const char* mode : {"Mode0Gameplay", "Mode1Gameplay", "Mode2Gameplay"}) {
        SCOPED_TRACE(mode);
        const json scene = readScene(mode);
        const json* ground = findObject(scene["objects"], "NavGround");
        ASSERT_NE(ground, nullptr);
        std::string baked;
        for (const json& c : (*ground)["components"])
            if (c["class"] == "NavMeshSurface") baked = c.value("bakedData", "");
        EXPECT_EQ(baked, mode) << "a mesh of its own";
        EXPECT_TRUE(check.bakeScene(kContent / "scenes" / (std::string(mode) + ".json")))
            << "stale: run tools/navbake on the mode scenes";
    }
    for (const auto& r : check.reports())
        EXPECT_EQ(r.result, NavSceneBaker::Result::UpToDate) << r.scene << " " << r.surface << " " << r.detail;
}

TEST(ModeLayouts, ModesOneAndTwoPlaceTheirLevelsApartFromModeZero) {
    const json mode0 = readScene("Mode0Gameplay");
    const json others[] = {readScene("Mode1Gameplay"), readScene("Mode2Gameplay")};
    for (int m = 0; m < 2; ++m) {
        for (int level = 0; level < 15; ++level) {
            SCOPED_TRACE("mode " + std::to_string(m + 1) + " level " + std::to_string(level));
            const std::vector<json> base = placesOf(mode0, level), here = placesOf(others[m], level);
            ASSERT_FALSE(here.empty());
            if (m == 0 && level == 0) {
                EXPECT_EQ(here, base);
                continue;
            }
            int moved = 0;
            for (const json& p : here) moved += std::find(base.begin(), base.end(), p) == base.end();
            EXPECT_GT(moved, static_cast<int>(here.size()) / 2) << "most of the level stands elsewhere";
        }
    }
}

}  // namespace
}  // namespace sj
