#pragma once
// The shipped gameplay scene of mode 0, run in-process on the real engine services as the
// program runs it: physics, media, input, the UI event system, the shipped templates,
// assets and build list. Tests steer it through the same controls a player uses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelPlayKit.h"
#include "art/SynthesisedClips.h"
#include "art/MeshCatalogue.h"
#include "effects/EffectsClasses.h"
#include "front_end/FrontEndClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaWorld.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiEventSystem.h"

namespace sj::test {

class GameplayScene {
public:
    GameplayScene() {
        registerClasses();
        registerInputClasses();
        registerFrontEndClasses();  // the menus a leave button loads
        registerEffectsClasses();   // the success camera flight
        registerNavClasses();       // the animals that fight back run over the mesh
        registerSynthesisedClips(assets);
        registerArtAssets(assets);
        std::string content = std::string(SJ_SOURCE_DIR) + "/content";
        for (const std::string& e : assets.loadManifest(content + "/assets.json")) ADD_FAILURE() << e;
        fillRecipeAssets(assets);
        SavedKeys::SetCurrent(&keys);
        ObjectiveHandler::isC_Tutorialshown = false;
        TimeController::isTimeOver = false;
        AudioListener::pause = false;
        engine.templates().setDirectory(content + "/templates");
        nav.setDataDirectories(content + "/navmesh", "");
        std::string error;
        EXPECT_TRUE(engine.scenes().addScenesFromBuildFile(content + "/build.json", content + "/scenes", error))
            << error;
    }
    ~GameplayScene() { SavedKeys::SetCurrent(nullptr); }

    // Loads the gameplay scene; saved keys it reads must be set first.
    void load() {
        int index = engine.scenes().buildIndexOf("Mode0Gameplay");
        ASSERT_GE(index, 0);
        std::string error = engine.scenes().loadNow(index);
        ASSERT_EQ(error, "");
    }

    GameObject* find(const std::string& path) const {
        GameObject* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) const {
        GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // Frames at the 30 per second the gameplay scene asks for.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 30);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds * 30))); }
    // Runs until `done` holds, for at most `seconds`; returns whether it came true.
    template <class Pred>
    bool runUntil(Pred done, double seconds) {
        for (int i = 0; i < std::lround(seconds * 30); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // A press and release on a control, as a finger would (the next frame handles it).
    void tap(const std::string& path) {
        EXPECT_EQ(ui.tap(path), "") << path;
        frames(1);
    }
    void stick(float horizontal, float vertical) {
        input.setAxisOverride("Horizontal", horizontal);
        input.setAxisOverride("Vertical", vertical);
    }

    GameObject* player() const { return ObjectiveHandler::instance ? ObjectiveHandler::instance->Player.get() : nullptr; }
    std::string text(const std::string& path) const {
        GameObject* o = find(path);
        auto* t = o ? o->GetComponent<sj::Text>() : nullptr;
        return t ? t->text : "";
    }
    // The living people of the level, in the scene.
    std::vector<GameObject*> people() const {
        std::vector<GameObject*> out;
        for (GameObject* root : engine.roots())
            if (root->CompareTag("Human") && root->activeInHierarchy()) out.push_back(root);
        return out;
    }

    SavedKeys keys;
    AssetLibrary assets;
    Engine engine;
    PhysicsWorld physics{engine};
    MediaWorld media{engine};
    InputState input{engine};
    UiEventSystem ui{engine};
    NavigationWorld nav{engine};
};

}  // namespace sj::test
