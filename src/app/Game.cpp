#include "app/Game.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

#include "app/ContentCheck.h"
#include "app/ContentDirectory.h"
#include "app/GameAssets.h"
#include "art/MeshRig.h"
#include "art/SoundBank.h"
#include "app/GameClasses.h"
#include "app/InputScriptCommands.h"
#include "app/PlaytestLaunch.h"
#include "app/ScriptRunner.h"
#include "app/SoundBankSynthesiser.h"
#include "app/SoundPrefetch.h"
#include "app/StandardScriptCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaWorld.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/net/AppPaths.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SavedKeys.h"
#include "platform/input/UiFocusKeys.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFocus.h"
#include "platform/window/AudioLayer.h"
#include "platform/window/InputLayer.h"
#include "platform/window/SaveProblemNotice.h"
#include "platform/window/SceneKeyControls.h"
#include "platform/window/UiLayer.h"
#include "platform/window/WindowApp.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// Hands the frame's changed keys to the store's writer once the frame is over.
class SaveAtEndOfFrame : public EngineSystem {
public:
    explicit SaveAtEndOfFrame(SavedKeys& keys) : keys_(keys) {}
    void endFrame() override { keys_.EndFrame(); }

private:
    SavedKeys& keys_;
};

// Frame length of a headless run: the frame rate the game asks for, else 60 per second.
double headlessFrameSeconds(Engine& engine) {
    int fps = engine.time().targetFrameRate();
    return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

int runFrames(Engine& engine, ScriptRunner* script, const Options& options, std::ostream& err) {
    for (;;) {
        if (script) {
            auto status = script->tick(engine.time().realtimeSinceStartup());
            if (status == ScriptRunner::Status::Failed) {
                err << "snapjaw: " << script->failure() << "\n";
                return 1;
            }
            if (status == ScriptRunner::Status::Finished) return 0;
        }
        if (engine.quitRequested()) return 0;
        if (options.seconds && engine.time().realtimeSinceStartup() + 1e-9 >= *options.seconds) return 0;
        engine.frame(headlessFrameSeconds(engine));
    }
}

// The same run in a window: real time, drawing, sound and the player's devices.
// The scene `start` is loaded while the window opens.
int runWindow(Engine& engine, int start, InputState& input, ScriptRunner& script,
              std::function<void(const std::string&)>& screenshot, const Options& options,
              std::ostream& out, std::ostream& err) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.seconds = options.seconds;
    wo.screenshotPath = options.screenshot;
    wo.frameStats = options.frameStats;
    WindowApp window(wo, &out);
    SoundBank bank;
    std::optional<SoundPrefetch> prefetch;
    // The scene loads while the graphics driver starts; then the scene's own music is made
    // while the window opens, not on its first frame. The two sides share nothing but the
    // log: the window reads its saved settings before the scene (which may write keys)
    // starts loading, and the scene sees the window's size only once both are done.
    window.readSettings();
    std::string bad;
    auto load = [&] {
        bad = engine.scenes().loadNow(start);
        if (bad.empty()) prefetch.emplace(engine, bank);
    };
    std::string error;
#ifdef __EMSCRIPTEN__
    load();  // the web build runs on the browser's one thread
    const bool prepared = window.prepare(error);
#else
    std::thread loading(load);
    const bool prepared = window.prepare(error);
    loading.join();
#endif
    if (!bad.empty()) {
        err << bad << "\n";
        return 2;
    }
    if (!prepared || !window.open(error)) {
        err << "snapjaw: cannot open the window: " << error << " (use --headless without a display)\n";
        return 2;
    }
    window.setBodyPoser(&poseRiggedMesh);
    InputLayer controls(engine, input);
    UiLayer hud;
    AudioLayer sound;
    sound.setSynthesiser(soundBankSynthesiser(bank));
    SaveProblemNotice saveNotice;
    window.addLayer(&controls);
    window.addLayer(&hud);
    window.addLayer(&saveNotice);
    window.addLayer(&sound);
    screenshot = [&window](const std::string& file) { window.screenshotNow(file); };
    int scriptStatus = 0;
    int status = window.run(engine, [&] {
        if (options.script.empty()) return true;
        auto st = script.tick(engine.time().realtimeSinceStartup());
        if (st == ScriptRunner::Status::Failed) {
            err << "snapjaw: " << script.failure() << "\n";
            scriptStatus = 1;
        }
        return st == ScriptRunner::Status::Running;
    });
    screenshot = nullptr;
    window.removeLayer(&sound);
    window.removeLayer(&saveNotice);
    window.removeLayer(&hud);
    window.removeLayer(&controls);
    window.close();
    return scriptStatus ? scriptStatus : status;
}

}  // namespace

int runGame(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.version) {
        out << "snapjaw " << SJ_VERSION << "\n";
        return 0;
    }
    if (options.checkContent) {
        auto content = findContentDirectory(options.contentDir);
        if (!content.error.empty()) {
            err << "snapjaw: " << content.error << "\n";
            return 2;
        }
        return checkContent(content.dir, out, err);
    }
    auto data = DataDirectory::resolve(options.dataDir);
    if (!data.ok()) {
        err << "snapjaw: " << data.error << "\n";
        return 2;
    }
    auto content = findContentDirectory(options.contentDir);
    if (!content.error.empty()) {
        err << "snapjaw: " << content.error << "\n";
        return 2;
    }
    Log::OpenFile(data.dir / "snapjaw.log");
    Log::Info("content from " + content.dir.string());
    // Deployment settings ship beside the scenes; a content folder without them runs
    // with every setting empty (no store pages, no remote documents).
    const auto settingsFile = content.dir / GameSettings::kFileName;
    if (std::filesystem::exists(settingsFile)) {
        std::string bad = GameSettings::LoadFile(settingsFile);
        if (!bad.empty()) {
            err << "snapjaw: " << bad << "\n";
            Log::CloseFile();
            return 2;
        }
    } else {
        GameSettings::Reset();
    }
    AppPaths::SetPersistentDataPath(data.dir.string());
    AppPaths::SetStreamingAssetsPath(content.dir.string());
    registerGameClasses();
    if (options.seed) Random::InitState(*options.seed);

    // The store outlives the engine: the last scene's clean-up may still write keys.
    SavedKeys keys(DataDirectory::savedKeysFile(data.dir), nullptr, &sj::keys::declaredType);
    // Meshes, textures, sounds: shared by every scene of the run. A bad manifest stops
    // the game at once, as a bad scene does, before anything is shown.
    AssetLibrary assets;
    const GameAssetFaults assetFaults = prepareGameAssets(assets, content.dir, data.dir / "art-cache");
    for (const std::string& bad : assetFaults.manifest) err << bad << "\n";
    if (!assetFaults.manifest.empty()) {
        for (const std::string& bad : assetFaults.manifest) Log::Error(bad);
        Log::CloseFile();
        return 2;
    }
    for (const std::string& bad : assetFaults.recipes) Log::Error(bad);
    SavedKeys::SetCurrent(&keys);
    int status = 0;
    {
        Engine engine;
        SaveAtEndOfFrame saving(keys);
        engine.addSystem(&saving);
        PhysicsWorld physics(engine);
        MediaWorld media(engine);
        NavigationWorld navigation(engine);
        navigation.setDataDirectories(content.dir / "navmesh", data.dir / "navmesh-cache");
        InputState input(engine);
        UiEventSystem ui(engine);
        UiFocus focus(engine, ui);
        UiFocusKeys focusKeys(engine, input, focus);
        engine.templates().setDirectory(content.dir / "templates");
        std::string buildError;
        if (!engine.scenes().addScenesFromBuildFile(content.dir / "build.json", content.dir / "scenes",
                                                    buildError)) {
            err << "snapjaw: " << buildError << "\n";
            status = 2;
        }
        // Only the scene being loaded is read: `--check-content` and the tests check the
        // whole build list, so a start does not grow with the content. A scene that turns
        // out bad when it is loaded stops the run with the file and the object named.
        engine.scenes().setStopOnBadScene(true);
        int start = 0;
        if (status == 0 && !options.scene.empty()) {
            start = engine.scenes().buildIndexOf(options.scene);
            if (start < 0) {
                err << "snapjaw: unknown scene '" << options.scene << "'\n";
                status = 2;
            }
        }
        if (status == 0 && engine.scenes().sceneCount() == 0) {
            err << "snapjaw: the build list holds no scene\n";
            status = 2;
        }
        ScriptRunner script;
        addStandardScriptCommands(script, engine, out);
        addInputScriptCommands(script, input, ui);
        // A script may take screenshots; only a window has pictures, so headless runs skip them.
        std::function<void(const std::string&)> screenshot;
        script.addCommand("screenshot", 1, 1, nullptr, [&screenshot](const ScriptRunner::Step& s) {
            if (screenshot) screenshot(s.args[0]);
            return std::string();
        });
        if (status == 0 && !options.script.empty()) {
            std::string bad = script.loadFile(options.script);
            if (!bad.empty()) {
                err << "snapjaw: " << bad << "\n";
                status = 2;
            }
        }
        if (status == 0 && launchesPlaytest(options)) {
            status = launchPlaytest(PlaytestWorld{engine, input, ui}, options, out, err);
        } else if (status == 0) {
            if (!options.headless) {
                status = runWindow(engine, start, input, script, screenshot, options, out, err);
            } else if (std::string bad = engine.scenes().loadNow(start); !bad.empty()) {
                err << bad << "\n";
                status = 2;
            } else {
                // A script's keys press the scene's controls as the window's keys do.
                SceneKeyControls sceneKeys(input);
                status = runFrames(engine, options.script.empty() ? nullptr : &script, options, err);
            }
        }
        // Also a scene the bot went to.
        if (!engine.scenes().badScene().empty()) {
            err << engine.scenes().badScene() << "\n";
            status = 2;
        }
        engine.removeSystem(&saving);
    }
    // A run whose progress never reached the disk must not end like a clean one.
    if (!keys.FinishSaving()) {
        err << "snapjaw: progress could not be saved: " << keys.saveProblem() << "\n";
        if (status == 0) status = 3;
    }
    SavedKeys::SetCurrent(nullptr);
    Log::CloseFile();
    return status;
}

}  // namespace sj
