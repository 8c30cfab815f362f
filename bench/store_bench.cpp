// What a frame that changes saved keys costs the main thread, while the writer thread
// does the flushed save (several milliseconds) behind it; and what that save costs.
//   cmake --preset release && cmake --build --preset release --target store_bench
//   build/release/bench/store_bench
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileOps.h"
#include "platform/store/SavedKeys.h"
#include "platform/store/SavedKeysFormat.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A scratch folder on the same disk as the system's temporary files.
struct ScratchDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("sj-store-bench-" + std::to_string(::getpid()));
    ScratchDir() { std::filesystem::create_directories(path); }
    ~ScratchDir() { std::filesystem::remove_all(path); }
};

// A disk that takes an extra 5 ms for every flush, as a slow phone or laptop disk does.
class SlowDisk : public sj::FileOps {
public:
    int fsync(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return FileOps::fsync(fd);
    }
};

// A store the size of a played-through game: progress, unlocks, skins, settings.
void fillLikeAGame(sj::SavedKeys& store) {
    for (int i = 0; i < 60; ++i) store.SetInt("Key" + std::to_string(i), i);
    store.SetFloat("Sounds", 1.0f);
    store.SetFloat("Music", 1.0f);
    store.SetString("GameId", "1234567");
}

// Reports the mean through the timer and the slowest frames as counters.
void reportTail(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] = static_cast<double>(
        micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

// The main thread's share of a frame that changes keys: the writes and EndFrame.
void frameWithChanges(benchmark::State& state, std::shared_ptr<sj::FileOps> disk) {
    sj::Log::SetEchoToStderr(false);
    ScratchDir dir;
    sj::SavedKeys store(dir.path / "saved-keys.json", std::move(disk));
    fillLikeAGame(store);
    store.EndFrame();
    store.Flush();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        auto start = Clock::now();
        store.SetInt("TotalEarning", frame);
        store.SetInt("Coins", frame * 2);
        store.SetInt("UnlockedLevel0", frame % 15);
        store.SetFloat("Sounds", static_cast<float>(frame % 100) / 100.0f);
        store.SetFloat("Music", static_cast<float>(frame % 50) / 50.0f);
        store.EndFrame();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (micros.size() < micros.capacity()) micros.push_back(seconds * 1e6);
    }
    // Frames come back to back here, not 16 ms apart as in the game: harder on the
    // hand-over, since the writer is always busy and snapshots keep replacing each other.
    reportTail(state, micros);
    store.Flush();
    state.counters["saves_written"] = static_cast<double>(store.succeededSaves());
    state.counters["saves_failed"] = static_cast<double>(store.failedSaves());
}

void BM_FrameWithChanges_RealDisk(benchmark::State& state) { frameWithChanges(state, nullptr); }
void BM_FrameWithChanges_SlowDisk(benchmark::State& state) {
    frameWithChanges(state, std::make_shared<SlowDisk>());
}

// A frame of the main menu: the sliders write their unchanged values.
void BM_FrameWithoutChanges(benchmark::State& state) {
    sj::Log::SetEchoToStderr(false);
    ScratchDir dir;
    sj::SavedKeys store(dir.path / "saved-keys.json");
    fillLikeAGame(store);
    for (auto _ : state) {
        store.SetFloat("Sounds", 1.0f);
        store.SetFloat("Music", 1.0f);
        store.EndFrame();
    }
    store.Flush();
    state.counters["saves_written"] = static_cast<double>(store.succeededSaves());
}

// For reference: one whole save on the writer thread (encode, write, flush, rename,
// flush the folder), on the real disk.
void BM_RawSave(benchmark::State& state) {
    ScratchDir dir;
    sj::SavedKeyMap map;
    for (int i = 0; i < 60; ++i) map.emplace("Key" + std::to_string(i), i);
    map.emplace("Sounds", 1.0f);
    map.emplace("Music", 1.0f);
    map.emplace("GameId", std::string("1234567"));
    auto& disk = *sj::FileOps::posix();
    const auto file = dir.path / "saved-keys.json";
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = Clock::now();
        std::string error = sj::replaceFileAtomically(disk, file, sj::encodeSavedKeys(map));
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    reportTail(state, micros);
}

}  // namespace

BENCHMARK(BM_FrameWithChanges_RealDisk)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FrameWithChanges_SlowDisk)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FrameWithoutChanges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSave)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
