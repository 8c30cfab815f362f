#include "app/ContentCheck.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameAssets.h"
#include "app/GameClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaWorld.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {
namespace {

// Collects faults once each, in the order found: a bad template shows up both in the
// scenes that use it and on its own.
class FaultList {
public:
    void add(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && seen_.insert(line).second) faults_.push_back(line);
    }
    const std::vector<std::string>& all() const { return faults_; }

private:
    std::set<std::string> seen_;
    std::vector<std::string> faults_;
};

std::vector<std::string> templateNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef __EMSCRIPTEN__
const char* navProblem(NavSceneBaker::Result r) {
    return r == NavSceneBaker::Result::Stale ? "the baked navigation mesh is missing or stale"
                                             : "the navigation mesh cannot be baked";
}
#endif

}  // namespace

int checkContent(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    FaultList faults;
    Log::SetEchoToStderr(false);  // every fault is printed below, once
    const auto settingsFile = contentDir / GameSettings::kFileName;
    std::error_code ec;
    if (std::filesystem::exists(settingsFile, ec)) faults.add(GameSettings::LoadFile(settingsFile));
    registerGameClasses();

    AssetLibrary assets;
    GameAssetFaults assetFaults = prepareGameAssets(assets, contentDir);
    for (const auto& f : assetFaults.manifest) faults.add(f);
    for (const auto& f : assetFaults.recipes) faults.add(f);

    int sceneCount = 0;
    std::vector<std::string> templates = templateNames(contentDir / "templates");
    std::vector<std::string> readableScenes;  // those whose file builds
    {
        // The same engine a run builds its scenes in, so every class and asset a scene
        // names is looked up as the game would; nothing is started or shown.
        Engine engine;
        PhysicsWorld physics(engine);
        MediaWorld media(engine);
        NavigationWorld navigation(engine);
        InputState input(engine);
        UiEventSystem ui(engine);
        engine.templates().setDirectory(contentDir / "templates");
        std::string buildError;
        if (!engine.scenes().addScenesFromBuildFile(contentDir / "build.json", contentDir / "scenes", buildError))
            faults.add(buildError);
        sceneCount = engine.scenes().sceneCount();
        if (sceneCount == 0 && buildError.empty()) faults.add((contentDir / "build.json").string() + ": the build list holds no scene");
        std::vector<bool> sceneReads(static_cast<size_t>(sceneCount));
        for (int i = 0; i < sceneCount; ++i) {
            const std::string bad = engine.scenes().validate(i);
            faults.add(bad);
            sceneReads[static_cast<size_t>(i)] = bad.empty();
        }
        for (const std::string& name : templates) {
            std::string bad;
            if (!engine.templates().get(name, bad)) faults.add(bad);
        }
        for (int i = 0; i < sceneCount; ++i)
            if (sceneReads[static_cast<size_t>(i)]) readableScenes.push_back(engine.scenes().nameAt(i));
    }
    // Every scene that walks people on a navigation mesh ships the mesh baked from its
    // current ground (also that of the parts switched on later); a missing or stale one
    // would be baked at load. The baker uses an engine of its own, so this comes after.
#ifndef __EMSCRIPTEN__  // (the web build has no baker: the native program checks the meshes)
    NavSceneBaker baker(contentDir / "navmesh", contentDir / "templates", true);
    baker.includeSwitchedOffParts(true);
    for (const std::string& name : readableScenes) baker.bakeScene(contentDir / "scenes" / (name + ".json"));
    for (const auto& r : baker.reports())
        if (r.result == NavSceneBaker::Result::Stale || r.result == NavSceneBaker::Result::Failed)
            faults.add(r.scene + ": " + r.surface + ": " + navProblem(r.result) + " (" +
                       (r.detail.empty() ? r.file.string() : r.detail) + ")");
    for (const auto& e : baker.errors()) faults.add(e);
#endif
    if (!faults.all().empty()) {
        for (const auto& f : faults.all()) err << f << "\n";
        err << "snapjaw: " << faults.all().size() << (faults.all().size() == 1 ? " fault" : " faults") << " in "
            << contentDir.string() << "\n";
        return 2;
    }
    out << "content " << contentDir.string() << ": " << sceneCount << " scenes, " << templates.size()
        << " templates, " << assets.size() << " assets checked, no fault\n";
    return 0;
}

}  // namespace sj
