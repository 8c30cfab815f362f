// A game killed at any moment leaves a saved-keys file that is one whole snapshot.
// A writer process changes every key each frame and is killed with SIGKILL at random
// moments; after each kill the file must load cleanly, all its keys must come from the
// same frame, and that frame must never be older than after the previous kill.
#include "StoreTestSupport.h"
#include "platform/store/SavedKeys.h"
#include "platform/store/stress_writer/StressKeys.h"

#include <chrono>
#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace sj {
namespace {

using namespace std::chrono_literals;
using test::LogCapture;
using test::TempDir;

pid_t startWriter(const std::filesystem::path& file) {
    std::string program = SJ_STRESS_WRITER;
    std::string path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = -1;
    int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    return error == 0 ? pid : -1;
}

// Checks that every key of the file holds the value of the file's own frame counter.
::testing::AssertionResult isOneSnapshot(const SavedKeys& store, int& counter) {
    using namespace stress;
    if (!store.HasKey(CounterKey)) return ::testing::AssertionFailure() << "no counter";
    counter = store.GetInt(CounterKey);
    for (int k = 0; k < KeyCount; ++k) {
        if (store.GetInt(intKey(k), -1) != intValue(counter, k))
            return ::testing::AssertionFailure() << intKey(k) << " is not from frame " << counter;
        if (store.GetFloat(floatKey(k), -1.0f) != floatValue(counter, k))
            return ::testing::AssertionFailure() << floatKey(k) << " is not from frame " << counter;
    }
    if (store.GetString(TextKey) != textValue(counter))
        return ::testing::AssertionFailure() << "text is not from frame " << counter;
    return ::testing::AssertionSuccess();
}

TEST(SavedKeysCrash, KilledAtRandomMomentsTheFileIsAlwaysOneWholeSnapshot) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeMs(20, 300);

    const int rounds = 30;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    int last = 0, advanced = 0, done = 0;
    bool saved = false;
    for (; done < rounds && std::chrono::steady_clock::now() < deadline; ++done) {
        pid_t pid = startWriter(file);
        ASSERT_GT(pid, 0) << "cannot start " << SJ_STRESS_WRITER;
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        if (!std::filesystem::exists(file)) {
            ASSERT_FALSE(saved) << "round " << done << ": the file vanished";
            continue;  // killed before its first save
        }
        saved = true;
        LogCapture log;
        SavedKeys store(file);
        ASSERT_TRUE(log.errors().empty()) << "round " << done << ": " << log.errors()[0];
        int counter = 0;
        ASSERT_TRUE(isOneSnapshot(store, counter)) << "round " << done;
        ASSERT_GE(counter, last) << "round " << done << ": the file went back in time";
        if (counter > last) ++advanced;
        last = counter;
    }
    // The test only means something when the writer really got to save, round after round.
    EXPECT_TRUE(saved);
    EXPECT_GE(advanced, done / 2) << advanced << " of " << done << " rounds saved anything";
}

}  // namespace
}  // namespace sj
