// Frames of the demo beach in a 1280 x 720 window, drawn by whatever GL the machine has
// (under xvfb-run: Mesa's llvmpipe), at each graphics quality (the second argument: 0 low,
// 1 medium, 2 high). Reports the mean and 99th-percentile frame time, the work part of it,
// the time from opening the window to the first picture shown, and the last frame's draw
// calls and the objects they drew (alike objects share an instanced call).
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/window_bench
// On two cores, as a small machine has them:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/window_bench
// bench/level_frame_times.sh measures the game's own levels the same way.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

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
#include "platform/window/SceneRenderer.h"
#include "platform/window/WindowApp.h"

namespace {

void demoFrames(benchmark::State& state, bool steering) {
    std::string why;
    if (!sj::WindowApp::displayAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    static bool registered = false;
    if (!registered) {
        sj::registerMediaClasses();
        sj::registerUiClasses();
        sj::registerInputClasses();
        sj::registerPackagesClasses();
        sj::registerDemoClasses();
        registered = true;
    }
    const int frames = static_cast<int>(state.range(0));
    const sj::QualityLevel quality = static_cast<sj::QualityLevel>(state.range(1));
    for (auto _ : state) {
        sj::AssetLibrary assets;
        sj::registerArtAssets(assets);
        sj::Engine engine;
        sj::MediaWorld media(engine);
        sj::InputState input(engine);
        sj::ObjectTree tree;
        auto errors = sj::SceneFileLoader(engine).loadFile(std::string(SJ_BENCH_SOURCE_DIR) + "/content/scenes/Demo.json", tree);
        if (!errors.empty()) {
            state.SkipWithError(errors.front().c_str());
            return;
        }
        engine.adopt(std::move(tree));
        if (steering) {
            input.setAxisOverride("Vertical", 0.6f);
            input.setAxisOverride("Horizontal", 0.25f);
        }
        sj::WindowOptions o;
        o.defaultFrameRate = -1;  // as fast as it draws
        o.vsync = false;
        o.quality = sj::qualityName(quality);
        sj::WindowApp app(o);
        std::string error;
        if (!app.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app.setBodyPoser(&sj::poseRiggedMesh);
        int n = 0;
        app.run(engine, [&] { return ++n <= frames; });
        const auto f = app.frameStats().frameTimes(), w = app.frameStats().workTimes();
        state.counters["mean_ms"] = f.meanMs;
        state.counters["p99_ms"] = f.p99Ms;
        state.counters["work_mean_ms"] = w.meanMs;
        state.counters["work_p99_ms"] = w.p99Ms;
        state.counters["first_frame_ms"] = app.secondsToFirstFrame() * 1000;
        state.counters["triangles"] = static_cast<double>(app.renderFigures().triangles);
        state.counters["draw_calls"] = app.renderFigures().drawCalls;
        state.counters["objects"] = app.renderFigures().instances;
        sj::RenderSettings::skybox = nullptr;
    }
}

void BM_DemoStanding(benchmark::State& state) { demoFrames(state, false); }
void BM_DemoSteering(benchmark::State& state) { demoFrames(state, true); }

// Every generated mesh, texture and material of the game, as the program makes them at start.
void BM_RegisterArtAssets(benchmark::State& state) {
    for (auto _ : state) {
        sj::AssetLibrary assets;
        sj::registerArtAssets(assets);
        benchmark::DoNotOptimize(assets.size());
    }
}

}  // namespace

BENCHMARK(BM_RegisterArtAssets)->Unit(benchmark::kMillisecond);
// Frames, quality (QualityLevel: 0 low, 1 medium, 2 high).
BENCHMARK(BM_DemoStanding)
    ->ArgsProduct({{300}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DemoSteering)
    ->ArgsProduct({{300}, {0, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
