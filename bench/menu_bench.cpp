// The objective flow's menus, headless: switching from one menu screen to another (the
// load of the scene file and its first frame) and one frame of a menu on show. Aim: a
// switch under 50 ms.
//   build/release/bench/menu_bench
#include <string>

#include <benchmark/benchmark.h>

#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "effects/EffectsClasses.h"
#include "front_end/FrontEndClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/input/InputClasses.h"
#include "platform/input/InputState.h"
#include "platform/input/UiFocusKeys.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFocus.h"

namespace {

// The engine services a menu runs on, with the shipped build list and art.
struct Menus {
    Menus() {
        static bool registered = false;
        if (!registered) {
            sj::registerUiClasses();
            sj::registerMediaClasses();
            sj::registerInputClasses();
            sj::registerPackagesClasses();
            sj::registerEffectsClasses();
            sj::registerFrontEndClasses();
            sj::Log::SetEchoToStderr(false);
            registered = true;
        }
        sj::registerSynthesisedClips(assets);
        sj::registerArtAssets(assets);
        const std::string content = std::string(SJ_BENCH_SOURCE_DIR) + "/content";
        assets.loadManifest(content + "/assets.json");
        sj::fillRecipeAssets(assets);
        sj::SavedKeys::SetCurrent(&keys);
        engine.templates().setDirectory(content + "/templates");
        std::string error;
        engine.scenes().addScenesFromBuildFile(content + "/build.json", content + "/scenes", error);
    }
    ~Menus() { sj::SavedKeys::SetCurrent(nullptr); }

    sj::SavedKeys keys;
    sj::AssetLibrary assets;
    sj::Engine engine;
    sj::MediaWorld media{engine};
    sj::InputState input{engine};
    sj::UiEventSystem ui{engine};
    sj::UiFocus focus{engine, ui};
    sj::UiFocusKeys focusKeys{engine, input, focus};
};

void switchBetween(benchmark::State& state, const char* from, const char* to) {
    Menus m;
    const int a = m.engine.scenes().buildIndexOf(from), b = m.engine.scenes().buildIndexOf(to);
    if (a < 0 || b < 0 || !m.engine.scenes().loadNow(a).empty()) {
        state.SkipWithError("scene missing");
        return;
    }
    m.engine.frame(1.0 / 60);
    bool there = false;
    for (auto _ : state) {
        // A direct load replaces the scene at the end of the frame; the next frame is the
        // new screen's first.
        sj::SceneManager::LoadScene(there ? a : b);
        m.engine.frame(1.0 / 60);
        m.engine.frame(1.0 / 60);
        there = !there;
        if (m.engine.scenes().activeScene().buildIndex != (there ? b : a)) {
            state.SkipWithError("the scene did not change");
            return;
        }
    }
}

void menuFrame(benchmark::State& state, const char* scene) {
    Menus m;
    if (!m.engine.scenes().loadNow(m.engine.scenes().buildIndexOf(scene)).empty()) {
        state.SkipWithError("scene missing");
        return;
    }
    m.engine.frame(1.0 / 60);
    for (auto _ : state) m.engine.frame(1.0 / 60);
}

}  // namespace

BENCHMARK_CAPTURE(switchBetween, LevelSelection_ModeSelection, "LevelSelection", "Pl_ModeSelecton")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(switchBetween, MainMenu_PlayerSelection, "Pl_mainmenu", "PlayerSelection")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(menuFrame, LevelSelection, "LevelSelection")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(menuFrame, PlayerSelection, "PlayerSelection")->Unit(benchmark::kMicrosecond);
