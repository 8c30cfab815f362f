#pragma once
// The demo beach as the windowed program runs it: engine, media world, input, the game's
// art in an asset library, the scene loaded from content/scenes/Demo.json.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "art/MeshCatalogue.h"
#include "art/MeshRig.h"
#include "effects/DemoSteer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/input/InputClasses.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/media/RenderSettings.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/ui/UiClasses.h"
#include "platform/window/WindowApp.h"

namespace sj::test {

inline void registerDemoWorldClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    registerMediaClasses();
    registerUiClasses();
    registerInputClasses();
    registerPackagesClasses();
    registerDemoClasses();
}

struct DemoWorld {
    AssetLibrary assets;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<MediaWorld> media;
    std::unique_ptr<InputState> input;

    DemoWorld() {
        registerDemoWorldClasses();
        registerArtAssets(assets);
        engine = std::make_unique<Engine>();
        media = std::make_unique<MediaWorld>(*engine);
        input = std::make_unique<InputState>(*engine);
    }
    ~DemoWorld() {
        RenderSettings::skybox = nullptr;
        input.reset();
        media.reset();
        engine.reset();
    }

    // Returns the loader's errors, joined; empty when the scene is in.
    std::string load(const std::string& scene = "Demo") {
        SceneFileLoader loader(*engine);
        ObjectTree tree;
        auto errors = loader.loadFile(std::string(SJ_SOURCE_DIR) + "/content/scenes/" + scene + ".json", tree);
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        if (all.empty()) engine->adopt(std::move(tree));
        return all;
    }
};

// Tests that need a window skip where no display can be opened; CI runs them under
// xvfb-run with SDL_VIDEODRIVER=x11, so a missing display there fails loudly instead.
#define SJ_REQUIRE_DISPLAY()                                              \
    do {                                                                  \
        std::string why_;                                                 \
        if (!::sj::WindowApp::displayAvailable(why_)) GTEST_SKIP() << why_; \
    } while (0)

}  // namespace sj::test
