// navbake: bakes the navigation meshes of scene files ahead of time, so that the game
// loads them at scene start instead of baking them (tens to hundreds of milliseconds).
//
//   navbake [--out DIR] [--templates DIR] [--check] SCENE.json...
//
// --out        where the .navmesh files go (default: the scene folder's ../navmesh)
// --templates  the template files the scenes use (default: the scene folder's ../templates)
// --check      write nothing; exit 1 when any mesh is missing or stale (for CI)
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavSceneBaker.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: navbake [--out DIR] [--templates DIR] [--check] SCENE.json...\n");
    return 2;
}

const char* resultName(sj::NavSceneBaker::Result r) {
    switch (r) {
    case sj::NavSceneBaker::Result::UpToDate: return "up to date";
    case sj::NavSceneBaker::Result::Written: return "baked";
    case sj::NavSceneBaker::Result::Stale: return "STALE";
    case sj::NavSceneBaker::Result::Failed: return "FAILED";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> out, templates;
    bool check = false;
    std::vector<std::filesystem::path> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--out" || a == "--templates") && i + 1 < argc) {
            (a == "--out" ? out : templates) = argv[++i];
        } else if (a == "--check") {
            check = true;
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            scenes.emplace_back(a);
        }
    }
    if (scenes.empty()) return usage();

    sj::Log::SetEchoToStderr(false);  // the report below says everything once
    // One baker per output folder, so two surfaces writing the same file are caught.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<sj::NavSceneBaker>> bakers;
    bool ok = true;
    int surfaces = 0;
    for (const auto& scene : scenes) {
        const std::filesystem::path content = std::filesystem::absolute(scene).parent_path().parent_path();
        const std::filesystem::path o = out.value_or(content / "navmesh");
        const std::filesystem::path t = templates.value_or(content / "templates");
        auto& baker = bakers[{o.string(), t.string()}];
        if (!baker) baker = std::make_unique<sj::NavSceneBaker>(o, t, check);
        const size_t reportsBefore = baker->reports().size(), errorsBefore = baker->errors().size();
        ok = baker->bakeScene(scene) && ok;
        for (size_t i = errorsBefore; i < baker->errors().size(); ++i)
            std::fprintf(stderr, "navbake: %s\n", baker->errors()[i].c_str());
        for (size_t i = reportsBefore; i < baker->reports().size(); ++i) {
            const auto& r = baker->reports()[i];
            ++surfaces;
            std::printf("%s: %s -> %s: %s", r.scene.c_str(), r.surface.c_str(), r.file.string().c_str(),
                        resultName(r.result));
            if (r.result == sj::NavSceneBaker::Result::Written)
                std::printf(" (%d polygons, %.1f ms)", r.polygonCount, r.bakeMilliseconds);
            if (!r.detail.empty()) std::printf(" (%s)", r.detail.c_str());
            std::printf("\n");
        }
    }
    if (surfaces == 0) std::printf("navbake: no enabled NavMeshSurface in the given scenes\n");
    return ok ? 0 : 1;
}
