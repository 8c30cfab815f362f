/*
 * Bakes the navigation meshes of a scene file outside the running game, or just checks that the
 * baked files are current. bakeScene reads the JSON, strips it to the ground classes, loads the
 * templates it needs and then the objects, and handles each enabled surface in turn. The geometry
 * key decides whether an existing file still serves. Load errors gather in errors_ and end the
 * scene at once, whereas each surface handled leaves a Report and a failed one does not stop the
 * rest.
 */
#include "platform/nav/NavSceneBaker.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/DataValue.h"
#include "platform/core/Engine.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshTiles.h"

namespace sj {
namespace {

const std::set<std::string, std::less<>> kGroundClasses = {"NavMeshSurface", "NavMeshSource",
                                                           "NavMeshObstacle"};

bool readJson(const std::filesystem::path& file, DataValue& out, std::string& error) {
    std::string text;
    if (!RegularFile::read(file, RegularFile::kContentLimit, text, error)) return false;
    std::string jsonError;
    out = DataValue::parseJson(text, jsonError);
    if (!jsonError.empty()) {
        error = file.string() + ": malformed JSON: " + jsonError;
        return false;
    }
    return true;
}

// A copy of an object list keeping only the ground classes; notes every template used.
DataValue keepGround(const DataValue& v, std::vector<std::string>& templates) {
    if (v.isArray()) {
        DataValue out = DataValue::array();
        for (const DataValue& item : v.items()) out.push(keepGround(item, templates));
        return out;
    }
    // Plain values pass through unchanged, which also ends the recursion.
    if (!v.isObject()) return v;
    DataValue out = DataValue::object();
    for (const auto& [key, value] : v.members()) {
        // An object without ground keeps its place with an empty component list, so the paths and
        // transforms of its children stay as they were. If the value is not an array it is copied
        // as it stands for the loader to judge.
        if (key == "components" && value.isArray()) {
            DataValue kept = DataValue::array();
            for (const DataValue& c : value.items()) {
                const DataValue* cls = c.isObject() ? c.find("class") : nullptr;
                if (cls && cls->isString() && kGroundClasses.count(cls->asString())) kept.push(c);
            }
            out.set(key, std::move(kept));
        } else if (key == "children" || key == "objects") {
            out.set(key, keepGround(value, templates));
        } else {
            // The name is noted and the key is copied too, since the loader still has to place the
            // template. One name may be noted several times.
            if (key == "template" && value.isString()) templates.push_back(value.asString());
            out.set(key, value);
        }
    }
    return out;
}

// Climbs to the root, because collectGeometry tests each object's own switch on its way down and
// would never reach a surface below an inactive parent.
bool activeInTree(const GameObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

}  // namespace

NavSceneBaker::NavSceneBaker(std::filesystem::path outDir, std::filesystem::path templatesDir,
                             bool checkOnly)
    : outDir_(std::move(outDir)), templatesDir_(std::move(templatesDir)), checkOnly_(checkOnly) {
    // The ground classes have to be registered before the first scene or template is loaded.
    registerNavClasses();
}

bool NavSceneBaker::bakeScene(const std::filesystem::path& sceneFile) {
    const std::string scene = sceneFile.string();
    DataValue doc;
    std::string error;
    if (!readJson(sceneFile, doc, error)) {
        errors_.push_back(error);
        return false;
    }
    Engine engine;  // a private one: nothing of the scene is started
    std::vector<std::string> pending;
    const DataValue ground = keepGround(doc, pending);

    // Templates first (and the templates they use), each cut down to its ground.
    std::set<std::string> loaded;
    std::vector<std::string> loading;
    // A std::function, because the lambda calls itself by name. It works depth first: if A uses B,
    // B is added to the engine before A is loaded, so the loader finds each template it meets.
    std::function<bool(const std::string&)> loadTemplate = [&](const std::string& name) -> bool {
        if (loaded.count(name)) return true;
        // A name is a bare file stem: 'props/tree' or '..' is turned down before a path is built
        // from it.
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
            errors_.push_back(scene + ": bad template name '" + name + "'");
            return false;
        }
        // loading holds the chain of templates now being opened. If A uses B and B uses A, the
        // chain is A, B when A comes up again, and the recursion stops here instead of running on
        // without end.
        if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
            errors_.push_back(scene + ": template '" + name + "' contains itself");
            return false;
        }
        const std::filesystem::path file = templatesDir_ / (name + ".json");
        DataValue tdoc;
        std::string terr;
        if (!readJson(file, tdoc, terr)) {
            errors_.push_back(terr);
            return false;
        }
        std::vector<std::string> inner;
        const DataValue tground = keepGround(tdoc, inner);
        loading.push_back(name);
        // On failure the names stay in loading, which does no harm because the whole scene is
        // given up.
        for (const std::string& n : inner)
            if (!loadTemplate(n)) return false;
        loading.pop_back();
        ObjectTree tree;
        auto errs = SceneFileLoader(engine).loadValue(tground, file.string(), tree);
        // The root count is judged only after a clean load, as a failed one would add a misleading
        // second message.
        if (errs.empty() && tree.roots.size() != 1)
            errs.push_back(file.string() + ": a template must hold exactly one root object");
        if (!errs.empty()) {
            errors_.insert(errors_.end(), errs.begin(), errs.end());
            return false;
        }
        engine.templates().add(name, std::move(tree));
        loaded.insert(name);
        return true;
    };
    for (const std::string& n : pending)
        if (!loadTemplate(n)) return false;

    ObjectTree tree;
    auto errs = SceneFileLoader(engine).loadValue(ground, scene, tree);
    if (!errs.empty()) {
        errors_.insert(errors_.end(), errs.begin(), errs.end());
        return false;
    }

    // From here on a failure clears this flag and the loop goes on, so one run reports on all the
    // surfaces.
    bool allGood = true;
    for (const auto& obj : tree.objects) {
        auto* surface = obj->GetComponent<NavMeshSurface>();
        if (!surface || !surface->enabled()) continue;
        // The objects are detached from any scene, so switching them on here runs nothing.
        std::vector<GameObject*> switchedOn;
        if (!activeInTree(*obj)) {
            if (!includeSwitchedOff_) continue;
            // Switches on just the surface's own chain of parents; other inactive objects still
            // stay out of the geometry.
            for (Transform* t = &obj->transform(); t; t = t->parent())
                if (!t->gameObject().activeSelf()) {
                    t->gameObject().SetActive(true);
                    switchedOn.push_back(&t->gameObject());
                }
        }
        Report r;
        r.scene = scene;
        r.surface = obj->path();
        r.file = outDir_ / surface->dataFileName();
        std::vector<std::string> problems;
        const NavGeometry geometry = surface->collectGeometry(tree.roots, problems);
        // Restored straight after collecting, so that the next surface sees the scene as it was
        // loaded.
        for (GameObject* o : switchedOn) o->SetActive(false);
        for (const std::string& p : problems) errors_.push_back(scene + ": " + p);
        // The key covers the settings as well as the shapes, so a changed agentRadius alone makes
        // the old file stale.
        const std::uint64_t key = geometry.hash(surface->settings());

        // emplace keeps an entry that is already there, so it->second is the key of the first
        // surface to claim this file. The map is a member and spans scenes: two surfaces with
        // equal keys may share a file, while different keys would overwrite each other's mesh in
        // turn.
        auto [it, fresh] = keysByFile_.emplace(r.file.string(), key);
        if (!fresh && it->second != key) {
            r.detail = "another surface with other geometry uses the same file; set bakedData";
            allGood = false;
            reports_.push_back(std::move(r));
            continue;
        }
        std::vector<unsigned char> existing;
        std::string why;
        const auto status = NavMeshDataFile::read(r.file, key, existing, why);
        // A matching key and check sum show that the bytes are the ones written, not that they
        // form a sound tile, so the tile is validated too. Whichever test fails leaves its reason
        // in why, and the surface is then baked again unless this is a check.
        if (status == NavMeshDataFile::Status::Ok &&
            NavMeshTiles::validate(existing.data(), existing.size(), why)) {
            r.result = Result::UpToDate;
        } else if (checkOnly_) {
            r.result = Result::Stale;
            r.detail = why;
            allGood = false;
        } else {
            const auto start = std::chrono::steady_clock::now();
            NavBakeResult baked = NavMeshBaker::bake(geometry, surface->settings());
            // Measured before the file is written, so the time covers the bake alone.
            r.bakeMilliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!baked.ok) {
                r.detail = baked.error;
                allGood = false;
            } else if (!NavMeshDataFile::write(r.file, key, baked.data, r.detail)) {
                // write has already put its error into r.detail.
                allGood = false;
            } else {
                r.result = Result::Written;
                r.polygonCount = baked.polygonCount;
            }
        }
        reports_.push_back(std::move(r));
    }
    return allGood;
}

}  // namespace sj
