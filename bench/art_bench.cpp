// How long making the game's sounds takes at start-up. Target: all of them well under a
// second, single-threaded, in a release build.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "art/ArtCache.h"
#include "art/MeshCatalogue.h"
#include "art/SoundBank.h"
#include "platform/media/AssetLibrary.h"

namespace {

void BM_GenerateAllSounds(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        sj::SoundBank bank;
        bank.generateAll(threads);
        benchmark::DoNotOptimize(bank.find("music/menu"));
    }
}
BENCHMARK(BM_GenerateAllSounds)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateOneSound(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(sj::SoundBank::generate(name));
}
BENCHMARK_CAPTURE(BM_GenerateOneSound, menu_music, "music/menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateOneSound, gameplay_music, "music/gameplay")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateOneSound, swim_loop, "sfx/swim_loop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateOneSound, bite, "sfx/bite")->Unit(benchmark::kMillisecond);

// The generated meshes and pictures of a start: made (no cache, the first start) or read
// back from the data folder's cache (every later start).
void BM_RegisterArtAssets(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / ("sj_art_bench_" + std::to_string(::getpid()));
    if (cached) {
        sj::AssetLibrary warm;
        sj::ArtCache cache(dir);
        sj::registerArtAssets(warm, &cache);
    }
    for (auto _ : state) {
        sj::AssetLibrary lib;
        if (cached) {
            sj::ArtCache cache(dir);
            sj::registerArtAssets(lib, &cache);
        } else {
            sj::registerArtAssets(lib);
        }
        benchmark::DoNotOptimize(lib.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RegisterArtAssets)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
