#pragma once
// Scenes by build order (index and name), direct loads, background loads with held
// activation, and the active scene. A load replaces the scene at the end of the frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"

namespace sj {

class Engine;
struct ObjectTree;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// A background scene load. Progress goes from 0 to 0.9 while the scene is read and built,
// holds at 0.9 while activation is held back, and becomes 1 (done) once the new scene
// has replaced the old one.
class SceneLoadOperation : public AsyncOperation {
public:
    bool allowSceneActivation = true;
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    bool failed() const { return failed_; }
    int buildIndex() const { return index_; }

private:
    friend class SceneFlow;
    int index_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    long long requestedFrame_ = 0;
    std::shared_ptr<ObjectTree> prepared_;
};

class SceneFlow {
public:
    // Builds a scene in code (tests, tools): add detached objects to the tree.
    using Builder = std::function<void(Engine&, ObjectTree&)>;

    explicit SceneFlow(Engine& engine);
    ~SceneFlow();

    void addScene(std::string name, std::filesystem::path file);
    void addScene(std::string name, Builder builder);
    // Reads a build list ({"scenes": ["Name", ...]}) whose scenes live in `sceneDir`.
    bool addScenesFromBuildFile(const std::filesystem::path& buildFile,
                                const std::filesystem::path& sceneDir, std::string& error);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    int buildIndexOf(std::string_view name) const;
    std::string nameAt(int index) const;

    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    SceneInfo activeScene() const { return active_; }

    // Builds and shows a scene at once (program start). Returns an error text.
    std::string loadNow(int buildIndex);
    // Builds a scene without showing it, to report every error of its file.
    std::string validate(int buildIndex);
    // The same, and `look` sees the built objects before they are dropped (tools that
    // want to know what a scene holds without showing it).
    std::string validate(int buildIndex, const std::function<void(const ObjectTree&)>& look);

    // A program's own run: a scene of the build list that cannot be built when it is
    // loaded ends the run (the engine is asked to quit) instead of leaving the old scene
    // up; `badScene()` then says why. Off by default: a failed load only logs.
    void setStopOnBadScene(bool stop) { stopOnBadScene_ = stop; }
    const std::string& badScene() const { return badScene_; }

    // Called by the engine at the end of every frame.
    void endOfFrame();

private:
    struct Entry {
        std::string name;
        std::filesystem::path file;
        Builder builder;
    };
    std::string build(int index, ObjectTree& out);
    void activate(int index, ObjectTree tree);
    void refuse(const std::string& error);

    Engine& engine_;
    std::vector<Entry> scenes_;
    SceneInfo active_;
    int pendingDirect_ = -1;
    bool stopOnBadScene_ = false;
    std::string badScene_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
};

// The scene flow as game scripts call it.
struct SceneManager {
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();
};

struct Application {
    static void Quit();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace sj
