// The kill-target flow's menus, headless: going from animal selection to level selection
// and back (the load of the scene file and its first frame), and one frame of each screen.
// Run from a release build: build/release/bench/kill_target_menus_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameClasses.h"
#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaWorld.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {
namespace {

struct Menus {
    Menus() {
        registerGameClasses();
        registerSynthesisedClips(assets);
        registerArtAssets(assets);
        const std::string content = std::string(SJ_BENCH_SOURCE_DIR) + "/content";
        assets.loadManifest(content + "/assets.json");
        fillRecipeAssets(assets);
        SavedKeys::SetCurrent(&keys);
        keys.SetInt("level", 12);
        engine.templates().setDirectory(content + "/templates");
        std::string error;
        engine.scenes().addScenesFromBuildFile(content + "/build.json", content + "/scenes", error);
    }
    ~Menus() { SavedKeys::SetCurrent(nullptr); }
    int index(const char* name) { return engine.scenes().buildIndexOf(name); }

    AssetLibrary assets;
    SavedKeys keys;
    Engine engine;
    MediaWorld media{engine};
    InputState input{engine};
    UiEventSystem ui{engine};
};

void BM_SwitchBetweenAnimalAndLevelSelection(benchmark::State& state) {
    Menus m;
    const int animals = m.index("TruckSelection"), levels = m.index("lvlselection");
    if (animals < 0 || levels < 0) {
        state.SkipWithError("the kill-target menus are not in the build");
        return;
    }
    m.engine.scenes().loadNow(animals);
    m.engine.frame(1.0 / 60);
    bool toLevels = true;
    for (auto _ : state) {
        m.engine.scenes().LoadScene(toLevels ? levels : animals);
        m.engine.frame(1.0 / 60);  // the switch happens at the end of this frame
        m.engine.frame(1.0 / 60);  // the new screen's first frame
        toLevels = !toLevels;
    }
}
BENCHMARK(BM_SwitchBetweenAnimalAndLevelSelection)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state, const char* scene) {
    Menus m;
    const int at = m.index(scene);
    if (at < 0) {
        state.SkipWithError("the scene is not in the build");
        return;
    }
    m.engine.scenes().loadNow(at);
    m.engine.frame(1.0 / 60);
    for (auto _ : state) m.engine.frame(1.0 / 60);
}
BENCHMARK_CAPTURE(BM_MenuFrame, TruckSelection, "TruckSelection")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, lvlselection, "lvlselection")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, mainmenu, "mainmenu")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sj
