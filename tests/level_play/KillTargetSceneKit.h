/*
 * Loads the shipped content into an engine and lets a test drive it as a player would, through
 * object paths, taps and stick axes. Construction registers the classes and assets and points the
 * services at the content; the test then writes its saved keys, calls load() and steps time with
 * frames() or run(). Manifest and build-list errors are reported as test failures.
 */
#pragma once
// The shipped gameplay scene of the kill-target flow, run in-process on the real engine
// services the program uses (physics, navigation with the shipped baked meshes, media,
// input, UI events, templates and assets). Saved keys are set before `load`.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "LevelPlayKit.h"
#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "front_end/FrontEndClasses.h"
#include "level_play/GameManager_Quarv.h"
#include "platform/input/InputClasses.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaWorld.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiEventSystem.h"

namespace sj::test {

class KillTargetScene {
public:
    KillTargetScene() {
        registerClasses();
        registerInputClasses();
        registerNavClasses();
        registerFrontEndClasses();
        registerSynthesisedClips(assets);
        registerArtAssets(assets);
        const std::string content = std::string(SJ_SOURCE_DIR) + "/content";
        for (const std::string& e : assets.loadManifest(content + "/assets.json")) ADD_FAILURE() << e;
        fillRecipeAssets(assets);
        // A test has to construct the scene before it writes saved keys, so that they land in this
        // store. The destructor clears the pointer before `keys` itself is destroyed.
        SavedKeys::SetCurrent(&keys);
        AudioListener::pause = false;
        // The process id keeps test processes running side by side from deleting each other's
        // cache in the destructor.
        cache = std::filesystem::temp_directory_path() / ("sj_killtarget_cache_" + std::to_string(::getpid()));
        nav.setDataDirectories(content + "/navmesh", cache);
        engine.templates().setDirectory(content + "/templates");
        std::string error;
        EXPECT_TRUE(engine.scenes().addScenesFromBuildFile(content + "/build.json", content + "/scenes", error))
            << error;
    }
    ~KillTargetScene() {
        SavedKeys::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(cache, ec);
    }

    void load() {
        const int index = engine.scenes().buildIndexOf("gameplay");
        ASSERT_GE(index, 0);
        ASSERT_EQ(engine.scenes().loadNow(index), "");
    }
    GameObject* find(const std::string& path) const {
        GameObject* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // A missing path fails the test as well as returning false, so a mistyped path cannot slip
    // through EXPECT_FALSE(shown(...)).
    bool shown(const std::string& path) const {
        GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 30);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds * 30))); }
    void tap(const std::string& path) {
        EXPECT_EQ(ui.tap(path), "") << path;
        frames(1);
    }
    // The axes stay held over the following frames until the next call; stick(0, 0) lets go.
    void stick(float horizontal, float vertical) {
        input.setAxisOverride("Horizontal", horizontal);
        input.setAxisOverride("Vertical", vertical);
    }
    // A missing object is reported by find(), but an object without a Text quietly gives an empty
    // string.
    std::string text(const std::string& path) const {
        GameObject* o = find(path);
        auto* t = o ? o->GetComponent<sj::Text>() : nullptr;
        return t ? t->text : "";
    }

    SavedKeys keys;
    AssetLibrary assets;
    Engine engine;
    // The services are built on the engine, so they are declared after it and destroyed before it.
    PhysicsWorld physics{engine};
    NavigationWorld nav{engine};
    MediaWorld media{engine};
    InputState input{engine};
    UiEventSystem ui{engine};
    std::filesystem::path cache;
};

}  // namespace sj::test
