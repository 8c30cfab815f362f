// Test-only program for the crash test: opens a store and, every few milliseconds,
// changes all its keys to the next frame's values and ends the frame, until it is
// killed. It carries on from the counter found in the file.
#include "platform/core/Log.h"
#include "platform/store/SavedKeys.h"
#include "platform/store/stress_writer/StressKeys.h"

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <saved-keys file>\n", argv[0]);
        return 2;
    }
    // Only errors reach the test's output; the start-up lines would be noise.
    sj::Log::SetEchoToStderr(false);
    sj::Log::SetSink([](sj::LogLevel level, const std::string& line) {
        if (level == sj::LogLevel::Error) std::fprintf(stderr, "[error] %s\n", line.c_str());
    });

    using namespace sj::stress;
    sj::SavedKeys store(argv[1]);
    for (int counter = store.GetInt(CounterKey) + 1;; ++counter) {
        store.SetInt(CounterKey, counter);
        for (int k = 0; k < KeyCount; ++k) {
            store.SetInt(intKey(k), intValue(counter, k));
            store.SetFloat(floatKey(k), floatValue(counter, k));
        }
        store.SetString(TextKey, textValue(counter));
        store.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
