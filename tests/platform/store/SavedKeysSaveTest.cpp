// Saving: when a save happens, what a failing disk does to the game, and that the
// main thread never waits for the disk.
#include "StoreTestSupport.h"
#include "platform/store/SavedKeys.h"

#include <chrono>
#include <cstring>
#include <condition_variable>
#include <functional>

namespace sj {
namespace {

using test::FaultyFileOps;
using test::filesStartingWith;
using test::LogCapture;
using test::readText;
using test::SaveStep;
using test::TempDir;
using test::writeText;

bool holdsCoins(const std::filesystem::path& file, int coins) {
    return readText(file).find("\"Coins\": " + std::to_string(coins) + "\n") != std::string::npos;
}

struct Fault {
    const char* name;
    SaveStep step;
    bool fileReplaced;  // the fault comes after the rename: the new file is in place
};

void PrintTo(const Fault& value, std::ostream* out) { *out << value.name; }

class SavedKeysFailingDisk : public ::testing::TestWithParam<Fault> {};

// Every step of a save can fail. The failure is logged once per streak, leaves no
// temporary file and the old file untouched, the game goes on, and the next change
// saves again, successfully once the disk has recovered.
TEST_P(SavedKeysFailingDisk, LogsOnceKeepsGoingAndRetriesAtTheNextChange) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    auto disk = std::make_shared<FaultyFileOps>();
    LogCapture log;
    SavedKeys store(file, disk);
    store.SetInt("Coins", 1);
    store.EndFrame();
    store.Flush();
    ASSERT_EQ(store.succeededSaves(), 1u);

    disk->failAt = GetParam().step;
    store.SetInt("Coins", 2);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.succeededSaves(), 1u);
    EXPECT_EQ(store.failedSaves(), 1u);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(filesStartingWith(dir.path(), "saved-keys.json.tmp").empty());
    EXPECT_TRUE(holdsCoins(file, GetParam().fileReplaced ? 2 : 1)) << readText(file);
    EXPECT_EQ(store.GetInt("Coins"), 2);  // the game still sees its value

    // No change, no retry: a broken disk is not hammered every frame.
    int writesBefore = disk->writes;
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.failedSaves(), 1u);
    EXPECT_EQ(disk->writes, writesBefore);

    store.SetInt("Coins", 3);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.failedSaves(), 2u);
    EXPECT_EQ(log.errors().size(), 1u);  // same streak

    disk->failAt = SaveStep::None;
    store.SetInt("Coins", 4);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.succeededSaves(), 2u);
    EXPECT_TRUE(holdsCoins(file, 4));
    EXPECT_EQ(log.errors().size(), 1u);

    disk->failAt = GetParam().step;  // a new streak is reported again
    store.SetInt("Coins", 5);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(log.errors().size(), 2u);
    disk->failAt = SaveStep::None;
}

INSTANTIATE_TEST_SUITE_P(Steps, SavedKeysFailingDisk,
                         ::testing::Values(Fault{"OpenTemp", SaveStep::OpenTemp, false},
                                           Fault{"Write", SaveStep::Write, false},
                                           Fault{"Flush", SaveStep::SyncFile, false},
                                           Fault{"Close", SaveStep::CloseFile, false},
                                           Fault{"Rename", SaveStep::Rename, false},
                                           Fault{"OpenFolder", SaveStep::OpenFolder, true},
                                           Fault{"FlushFolder", SaveStep::SyncFolder, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The real thing: the save folder turns into a regular file, so nothing can be created
// in it (ENOTDIR). Once it is gone, the next change creates the folder again.
TEST(SavedKeysSave, FolderReplacedByAFileFailsUntilItIsGone) {
    TempDir dir;
    const auto folder = dir / "data";
    const auto file = folder / "saved-keys.json";
    LogCapture log;
    SavedKeys store(file);
    store.SetInt("Coins", 1);
    store.EndFrame();
    store.Flush();
    ASSERT_EQ(store.succeededSaves(), 1u);

    std::filesystem::remove_all(folder);
    writeText(folder, "not a folder");
    store.SetInt("Coins", 2);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.failedSaves(), 1u);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(readText(folder), "not a folder");

    std::filesystem::remove(folder);
    store.SetInt("Coins", 3);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.succeededSaves(), 2u);
    EXPECT_TRUE(holdsCoins(file, 3));
}

// A disk that is full: while `full` is set, every temporary file is opened on /dev/full,
// where every write fails with ENOSPC.
class FullDiskFileOps : public FileOps {
public:
    std::atomic<bool> full{true};
    int open(const char* path, int flags, mode_t mode) override {
        if (full && (flags & O_DIRECTORY) == 0) return FileOps::open("/dev/full", O_WRONLY | O_CLOEXEC, 0);
        return FileOps::open(path, flags, mode);
    }
};

// The real thing: a full disk. The kernel refuses the write; once there is room again,
// the next change is saved.
TEST(SavedKeysSave, FullDiskFailsThenRecovers) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    auto disk = std::make_shared<FullDiskFileOps>();
    LogCapture log;
    SavedKeys store(file, disk);
    store.SetInt("Coins", 1);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.failedSaves(), 1u);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("No space"), std::string::npos) << log.errors()[0];
    EXPECT_FALSE(std::filesystem::exists(file));

    disk->full = false;
    store.SetInt("Coins", 2);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.succeededSaves(), 1u);
    EXPECT_TRUE(holdsCoins(file, 2));
    EXPECT_TRUE(filesStartingWith(dir.path(), "saved-keys.json.tmp").empty());
}

struct Leftover {
    const char* name;
    std::string entry;                                 // name in the data folder
    std::function<void(const std::filesystem::path&)> make;
    bool removedAtStart;
};

void PrintTo(const Leftover& value, std::ostream* out) { *out << value.name; }

class SavedKeysLeftover : public ::testing::TestWithParam<Leftover> {};

// What an earlier run, a crash or a hand left next to the file never blocks a save nor
// steers it elsewhere: the save goes to a fresh temporary file of its own, nothing is
// written through a link, the saved file stays a regular file, and leftovers of this
// store are cleaned at start (files and links only; a folder is left where it is).
TEST_P(SavedKeysLeftover, NeverBlocksNorRedirectsASave) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    const auto victim = dir / "victim.txt";
    writeText(victim, "not the game's");
    writeText(file, "{\"Coins\": 1}\n");
    const auto leftover = dir / GetParam().entry;
    GetParam().make(leftover);
    LogCapture log;
    {
        SavedKeys store(file);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(leftover)),
                  !GetParam().removedAtStart);
        store.SetInt("Coins", 2);
        store.EndFrame();
        store.Flush();
        EXPECT_EQ(store.succeededSaves(), 1u);
        EXPECT_EQ(store.failedSaves(), 0u);
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
    EXPECT_TRUE(holdsCoins(file, 2)) << readText(file);
    EXPECT_EQ(readText(victim), "not the game's");
    EXPECT_EQ(std::filesystem::symlink_status(victim).type(), std::filesystem::file_type::regular);
    // Only the leftover that was kept remains next to the file, and no new one.
    std::vector<std::filesystem::path> expected;
    if (!GetParam().removedAtStart) expected.push_back(leftover);
    EXPECT_EQ(filesStartingWith(dir.path(), "saved-keys.json.tmp"), expected);
}

const std::string deadPid = "2147483646";  // above any kernel's largest process id

INSTANTIATE_TEST_SUITE_P(
    Entries, SavedKeysLeftover,
    ::testing::Values(
        Leftover{"FolderAtTheOldName", "saved-keys.json.tmp",
                 [](const auto& p) { std::filesystem::create_directories(p / "inside"); }, false},
        Leftover{"LinkAtTheOldName", "saved-keys.json.tmp",
                 [](const auto& p) { std::filesystem::create_symlink("victim.txt", p); }, true},
        Leftover{"LinkToAFullDevice", "saved-keys.json.tmp",
                 [](const auto& p) { std::filesystem::create_symlink("/dev/full", p); }, true},
        Leftover{"FileAtTheOldName", "saved-keys.json.tmp", [](const auto& p) { writeText(p, "{\"Co"); },
                 true},
        Leftover{"FileOfAKilledRun", "saved-keys.json.tmp-" + deadPid + "-3",
                 [](const auto& p) { writeText(p, "{\"Co"); }, true},
        Leftover{"LinkOfAKilledRun", "saved-keys.json.tmp-" + deadPid + "-0",
                 [](const auto& p) { std::filesystem::create_symlink("victim.txt", p); }, true},
        // An earlier run that had this process's id: nothing of this run is written yet.
        Leftover{"FileOfAnEarlierRunWithThisId", "saved-keys.json.tmp-" + std::to_string(::getpid()) + "-2",
                 [](const auto& p) { writeText(p, "{\"Co"); }, true},
        // Process 1 always runs: its file may be a save under way, and is left alone.
        Leftover{"FileOfARunningProcess", "saved-keys.json.tmp-1-0",
                 [](const auto& p) { writeText(p, "{\"Co"); }, false},
        Leftover{"SomeoneElsesName", "saved-keys.json.tmpl", [](const auto& p) { writeText(p, "x"); }, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SavedKeysSave, WritingTheStoredValueAgainCausesNoSave) {
    TempDir dir;
    auto disk = std::make_shared<FaultyFileOps>();
    SavedKeys store(dir / "saved-keys.json", disk);
    store.SetInt("Coins", 50);
    store.SetFloat("Sounds", 1.0f);
    store.SetString("GameId", "g");
    store.EndFrame();
    store.Flush();
    ASSERT_EQ(disk->writes, 1);

    // What the menu does every frame: write the sliders' unchanged values.
    for (int frame = 0; frame < 10; ++frame) {
        store.SetInt("Coins", 50);
        store.SetFloat("Sounds", 1.0f);
        store.SetString("GameId", "g");
        store.EndFrame();
    }
    store.Flush();
    EXPECT_EQ(disk->writes, 1);
    EXPECT_EQ(store.succeededSaves(), 1u);

    // A real change, however small, is saved: another value, another type, -0.0.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"int value", [&] { store.SetInt("Coins", 51); }},
        {"int to float", [&] { store.SetFloat("Coins", 51.0f); }},
        {"float sign", [&] { store.SetFloat("Sounds", -0.0f); }},
        {"text", [&] { store.SetString("GameId", "h"); }},
        {"new key", [&] { store.SetInt("Bike", 0); }},
    };
    int expected = 1;
    for (const auto& change : changes) {
        change.apply();
        store.EndFrame();
        store.Flush();
        EXPECT_EQ(disk->writes, ++expected) << change.what;
    }
}

// A disk whose file flush blocks until the test opens the gate: a very slow save.
class GatedFileOps : public FileOps {
public:
    int fsync(int fd) override {
        std::unique_lock lock(mutex_);
        if (!entered_) {  // only the first save waits
            entered_ = true;
            changed_.notify_all();
            timedOut_ = !changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
        }
        lock.unlock();
        return FileOps::fsync(fd);
    }
    void waitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    // Returns false when the gate had already opened by itself.
    bool open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
        return !timedOut_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false, open_ = false, timedOut_ = false;
};

// While a save is stuck on the disk, frames go on handing over snapshots without
// waiting, and only the newest of them is written afterwards.
TEST(SavedKeysSave, FramesNeverWaitForTheDiskAndSnapshotsCoalesce) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    auto disk = std::make_shared<GatedFileOps>();
    SavedKeys store(file, disk);
    store.SetInt("Coins", 0);
    store.EndFrame();
    disk->waitUntilEntered();
    for (int frame = 1; frame <= 100; ++frame) {
        store.SetInt("Coins", frame);
        store.EndFrame();
    }
    ASSERT_TRUE(disk->open()) << "a frame waited for the disk";
    store.Flush();
    EXPECT_EQ(store.succeededSaves(), 2u);  // the stuck one, then only the newest
    EXPECT_TRUE(holdsCoins(file, 100));
}

// Leaving the game after a failed save, with nothing changed since, tries once more
// rather than losing the player's last change.
TEST(SavedKeysSave, LeavingRetriesAFailedLastSave) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    auto disk = std::make_shared<FaultyFileOps>();
    LogCapture log;
    {
        SavedKeys store(file, disk);
        disk->failAt = SaveStep::Rename;
        store.SetInt("Coins", 7);
        store.EndFrame();
        store.Flush();
        ASSERT_EQ(store.failedSaves(), 1u);
        disk->failAt = SaveStep::None;
    }
    EXPECT_TRUE(holdsCoins(file, 7));
}

// The end of a run tells whether the player's progress reached the disk, and while
// saves fail the store says why, for the window to show.
TEST(SavedKeysSave, FinishingSaysWhetherTheProgressIsOnDiskAndWhy) {
    struct Case {
        const char* name;
        SaveStep during;  // how the saves of the run go
        SaveStep atEnd;   // how the final try goes
        bool saved;
    };
    const Case cases[] = {
        {"healthy disk", SaveStep::None, SaveStep::None, true},
        {"recovers for the last try", SaveStep::Rename, SaveStep::None, true},
        {"never recovers", SaveStep::OpenTemp, SaveStep::OpenTemp, false},
        {"breaks at the end", SaveStep::None, SaveStep::Write, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir / "saved-keys.json";
        auto disk = std::make_shared<FaultyFileOps>();
        LogCapture log;
        SavedKeys store(file, disk);
        EXPECT_EQ(store.saveProblem(), "") << c.name;
        disk->failAt = c.during;
        store.SetInt("Coins", 1);
        store.EndFrame();
        store.Flush();
        const std::string problem = store.saveProblem();
        if (c.during == SaveStep::None) {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            EXPECT_NE(problem.find(file.string()), std::string::npos) << c.name << ": " << problem;
            EXPECT_NE(problem.find(std::strerror(c.during == SaveStep::Rename ? EXDEV : EACCES)), std::string::npos)
                << c.name << ": " << problem;
        }
        disk->failAt = c.atEnd;
        store.SetInt("Coins", 2);
        EXPECT_EQ(store.FinishSaving(), c.saved) << c.name;
        EXPECT_EQ(store.saveProblem().empty(), c.saved) << c.name;
        EXPECT_EQ(holdsCoins(file, 2), c.saved) << c.name;
        disk->failAt = SaveStep::None;
    }
    SavedKeys inMemory;
    inMemory.SetInt("Coins", 1);
    EXPECT_TRUE(inMemory.FinishSaving());
}

TEST(SavedKeysSave, LeavingHandsOverThePendingChange) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    {
        SavedKeys store(file);
        store.SetInt("Coins", 8);  // no EndFrame: the program ends within the frame
    }
    EXPECT_TRUE(holdsCoins(file, 8));
}

}  // namespace
}  // namespace sj
