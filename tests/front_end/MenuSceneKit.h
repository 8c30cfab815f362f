#pragma once
// The shipped menu screens, run in-process on the real engine services as the program runs
// them: the shipped build list, assets and templates, the UI event system, the input and
// the keyboard focus. Tests press the screens' real controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "effects/EffectsClasses.h"
#include "front_end/FrontEndClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputClasses.h"
#include "platform/input/InputState.h"
#include "platform/input/UiFocusKeys.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFocus.h"

namespace sj::test {

// Collects the log lines of a test.
struct MenuLog {
    MenuLog() {
        Log::SetEchoToStderr(false);
        Log::SetSink([this](LogLevel level, const std::string& line) {
            (level == LogLevel::Error ? errors : infos).push_back(line);
        });
    }
    ~MenuLog() {
        Log::SetSink(nullptr);
        Log::SetEchoToStderr(true);
    }
    std::vector<std::string> errors, infos;
};

class MenuScene {
public:
    MenuScene() {
        registerUiClasses();
        registerMediaClasses();
        registerInputClasses();
        registerPackagesClasses();
        registerEffectsClasses();
        registerFrontEndClasses();
        registerSynthesisedClips(assets);
        registerArtAssets(assets);
        const std::string content = std::string(SJ_SOURCE_DIR) + "/content";
        for (const std::string& e : assets.loadManifest(content + "/assets.json")) ADD_FAILURE() << e;
        fillRecipeAssets(assets);
        SavedKeys::SetCurrent(&keys);
        engine.templates().setDirectory(content + "/templates");
        std::string error;
        EXPECT_TRUE(engine.scenes().addScenesFromBuildFile(content + "/build.json", content + "/scenes", error))
            << error;
    }
    ~MenuScene() { SavedKeys::SetCurrent(nullptr); }

    // Shows a screen at once, as the program's first scene; saved keys it reads go first.
    void load(const std::string& scene) {
        int index = engine.scenes().buildIndexOf(scene);
        ASSERT_GE(index, 0) << scene;
        ASSERT_EQ(engine.scenes().loadNow(index), "");
        frames(1);
    }
    std::string scene() { return engine.scenes().activeScene().name; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    void run(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    GameObject* find(const std::string& path) const {
        GameObject* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) const {
        GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    bool interactable(const std::string& path) const {
        GameObject* o = find(path);
        auto* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->IsInteractable();
    }
    std::string text(const std::string& path) const {
        GameObject* o = find(path);
        auto* t = o ? o->GetComponent<sj::Text>() : nullptr;
        return t ? t->text : "";
    }
    template <class T>
    T* controller(const std::string& path) const {
        GameObject* o = find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A press and release as a finger would; the next frame handles it.
    void tap(const std::string& path) {
        EXPECT_EQ(ui.tap(path), "") << path;
        frames(2);
    }
    void key(KeyCode k) {
        input.pressKey(k);
        frames(3);
    }

    SavedKeys keys;
    AssetLibrary assets;
    Engine engine;
    MediaWorld media{engine};
    InputState input{engine};
    UiEventSystem ui{engine};
    UiFocus focus{engine, ui};
    UiFocusKeys focusKeys{engine, input, focus};
};

}  // namespace sj::test
