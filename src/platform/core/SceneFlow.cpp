/*
 * Keeps the build order of scenes and swaps the active scene at the end of a frame. LoadScene only
 * records an index and LoadSceneAsync only queues an operation; endOfFrame() does the work for
 * both, through build(), which fills a detached ObjectTree, and activate(), which replaces the
 * running scene with it. Because building comes first, a scene that cannot be built leaves the old
 * one in place. loadNow() takes the same two steps at once, and validate() stops after the first.
 */
#include "platform/core/SceneFlow.h"

#include <fstream>
#include <sstream>

#include "platform/core/DataValue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SceneFileLoader.h"

namespace sj {
namespace {

// No lines give an empty string, which build() passes on as success.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace

SceneFlow::SceneFlow(Engine& engine) : engine_(engine) {}
SceneFlow::~SceneFlow() = default;

// The new entry's build index is its position in scenes_, so the order of the calls matters. The
// builder stays empty, which is how build() knows to read the file.
void SceneFlow::addScene(std::string name, std::filesystem::path file) {
    scenes_.push_back({std::move(name), std::move(file), {}});
}

void SceneFlow::addScene(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), {}, std::move(builder)});
}

// Appends in list order: with no scenes registered yet, {"scenes": ["Menu", "Level"]} makes Menu
// index 0, read from sceneDir/Menu.json, and Level index 1. The files themselves are not opened
// until a scene is built.
bool SceneFlow::addScenesFromBuildFile(const std::filesystem::path& buildFile,
                                       const std::filesystem::path& sceneDir, std::string& error) {
    std::string text;
    if (!RegularFile::read(buildFile, RegularFile::kContentLimit, text, error)) return false;
    std::string jsonError;
    DataValue doc = DataValue::parseJson(text, jsonError);
    const DataValue* list = doc.isObject() ? doc.find("scenes") : nullptr;
    if (!jsonError.empty() || !list || !list->isArray()) {
        error = buildFile.string() + ": " +
                (jsonError.empty() ? "must hold {\"scenes\": [names...]}" : "malformed JSON: " + jsonError);
        return false;
    }
    for (const DataValue& v : list->items()) {
        // The name becomes a file name below, so an empty one or one with a slash is refused.
        if (!v.isString() || v.asString().empty() || v.asString().find('/') != std::string::npos) {
            error = buildFile.string() + ": every scene must be a plain name";
            return false;
        }
        addScene(v.asString(), sceneDir / (v.asString() + ".json"));
    }
    return true;
}

// The match is exact, and of two scenes with the same name the one added first is found. -1 means
// unknown.
int SceneFlow::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneFlow::nameAt(int index) const {
    if (index < 0 || index >= sceneCount()) return {};
    return scenes_[static_cast<size_t>(index)].name;
}

bool SceneFlow::LoadScene(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build order");
        return false;
    }
    return LoadScene(index);
}

// Returns whether the request was accepted, not whether the scene could be built; that is found
// out in endOfFrame().
bool SceneFlow::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build order");
        return false;
    }
    // There is one slot, so of several direct loads in a frame the last one wins.
    pendingDirect_ = buildIndex;
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneFlow::LoadSceneAsync(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build order");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

// Null means the index is out of range. The queue and the caller share the operation, so the
// caller can still read its state after it has left the queue.
std::shared_ptr<SceneLoadOperation> SceneFlow::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build order");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->index_ = buildIndex;
    op->requestedFrame_ = engine_.time().frameCount();
    loads_.push_back(op);
    return op;
}

// Returns an empty string on success, else the loader's errors joined by newlines. A builder has
// no way to report an error, so its scenes count as built. An index outside the list makes at()
// throw.
std::string SceneFlow::build(int index, ObjectTree& out) {
    const Entry& e = scenes_.at(static_cast<size_t>(index));
    if (e.builder) {
        e.builder(engine_, out);
        return {};
    }
    return joinLines(SceneFileLoader(engine_).loadFile(e.file, out));
}

// Takes a tree that is already built, since the old scene is gone after unloadScene() and there is
// nothing to fall back on.
void SceneFlow::activate(int index, ObjectTree tree) {
    // Loads still under way belong to the scene that goes away.
    for (auto& op : loads_)
        if (!op->done_) {
            op->failed_ = true;
            op->done_ = true;
        }
    loads_.clear();
    engine_.unloadScene();
    // Set before adopt(), so code that asks for the active scene while the new objects move in
    // gets the new name and index.
    active_ = {scenes_[static_cast<size_t>(index)].name, index};
    Log::Info("scene " + active_.name + " (build index " + std::to_string(index) + ")");
    engine_.adopt(std::move(tree));
}

// Does not wait for the end of the frame. On an error the active scene and the loads under way are
// untouched.
std::string SceneFlow::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return "no scene with build index " + std::to_string(buildIndex);
    ObjectTree tree;
    std::string err = build(buildIndex, tree);
    if (!err.empty()) return err;
    activate(buildIndex, std::move(tree));
    return {};
}

// The tree is local, so the built objects are dropped on return and the active scene stays as it
// is.
std::string SceneFlow::validate(int buildIndex) {
    ObjectTree tree;
    return build(buildIndex, tree);
}

// `look` is called only when the build succeeded, and the tree it gets is gone once this returns.
std::string SceneFlow::validate(int buildIndex, const std::function<void(const ObjectTree&)>& look) {
    ObjectTree tree;
    std::string err = build(buildIndex, tree);
    if (err.empty() && look) look(tree);
    return err;
}

void SceneFlow::refuse(const std::string& error) {
    if (!stopOnBadScene_) {
        Log::Error(error);
        return;
    }
    // Only the first error is kept, as more loads may fail before the run really ends.
    if (badScene_.empty()) badScene_ = error;  // the program prints it when the run ends
    engine_.requestQuit();
}

// A direct load goes before the background loads, and at most one scene is activated per call. If
// the direct load fails, the background loads still get their turn.
void SceneFlow::endOfFrame() {
    if (pendingDirect_ >= 0) {
        int index = pendingDirect_;
        // Cleared before building, so a scene that fails is not tried again every frame and a
        // request made during the build is not lost.
        pendingDirect_ = -1;
        ObjectTree tree;
        std::string err = build(index, tree);
        if (err.empty()) {
            activate(index, std::move(tree));
            return;
        }
        refuse(err);
    }
    // Index loop over a copy: activation clears the list.
    auto loads = loads_;
    // Goes in request order, and a held load does not block later ones. With A held and B allowed,
    // A is built and waits at 0.9, then B is built and activated, which ends A as failed.
    for (auto& op : loads) {
        if (op->done_) continue;
        // The whole build happens in one call, so progress jumps from 0 to 0.9. A held operation
        // keeps its tree in prepared_ and skips this step in later frames.
        if (!op->prepared_) {
            auto tree = std::make_shared<ObjectTree>();
            std::string err = build(op->index_, *tree);
            if (!err.empty()) {
                refuse(err);
                op->failed_ = true;
                op->done_ = true;
                continue;
            }
            op->prepared_ = tree;
            op->progress_ = 0.9f;  // read and built; held here until activation is allowed
        }
        if (op->allowSceneActivation) {
            // The tree is moved out and prepared_ released first, so the operation owns no objects
            // once the scene has them, even if a caller holds on to it.
            ObjectTree tree = std::move(*op->prepared_);
            op->prepared_.reset();
            activate(op->index_, std::move(tree));
            op->progress_ = 1.0f;
            op->done_ = true;
            return;
        }
    }
    // Reached only when nothing was activated; it drops the loads that failed to build and keeps
    // the held ones.
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](auto& op) { return op->done_; }),
                 loads_.end());
}

// These static calls go to the scene flow of whichever engine is current, so one must be running.
bool SceneManager::LoadScene(std::string_view name) { return Engine::current().scenes().LoadScene(name); }
bool SceneManager::LoadScene(int buildIndex) { return Engine::current().scenes().LoadScene(buildIndex); }
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::current().scenes().LoadSceneAsync(name);
}
SceneInfo SceneManager::GetActiveScene() { return Engine::current().scenes().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return Engine::current().scenes().sceneCount(); }

// Only asks the engine to quit; the call itself returns normally.
void Application::Quit() { Engine::current().requestQuit(); }
int Application::targetFrameRate() { return Engine::current().time().targetFrameRate(); }
void Application::setTargetFrameRate(int fps) { Engine::current().time().setTargetFrameRate(fps); }

}  // namespace sj
