// How long making the game's sounds takes at start-up. Target: all of them well under a
// second, single-threaded, in a release build.
#include <benchmark/benchmark.h>

#include "art/SoundBank.h"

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

}  // namespace
