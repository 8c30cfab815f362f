// Saving: when a save happens, what a failing disk does to the game, and that the
// main thread never waits for the disk.
#include "StoreTestSupport.h"
#include "platform/store/SavedKeys.h"

#include <chrono>
#include <condition_variable>
#include <functional>

namespace sj {
namespace {

using test::FaultyFileOps;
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
    const auto temp = dir / "saved-keys.json.tmp";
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
    EXPECT_FALSE(std::filesystem::exists(temp));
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

// The real thing: a full disk. The temporary file is made a link to /dev/full, where
// every write fails with ENOSPC; removing the failed temporary file removes the fault.
TEST(SavedKeysSave, FullDiskFailsThenRecovers) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    const auto temp = dir / "saved-keys.json.tmp";
    std::filesystem::create_symlink("/dev/full", temp);
    LogCapture log;
    SavedKeys store(file);
    store.SetInt("Coins", 1);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.failedSaves(), 1u);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("No space"), std::string::npos) << log.errors()[0];
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    EXPECT_FALSE(std::filesystem::exists(file));

    store.SetInt("Coins", 2);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.succeededSaves(), 1u);
    EXPECT_TRUE(holdsCoins(file, 2));
}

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
