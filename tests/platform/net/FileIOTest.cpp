#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/net/FileIO.h"

namespace sj::test {
namespace {

std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FileIO, WritesAndReadsWholeFilesByteForByte) {
    TempDir dir;
    const std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G', 0, 0, 0xff, '\n', '\r', 0};
    const std::string file = dir.file("com.example.game.png");
    EXPECT_FALSE(FileIO::Exists(file));
    ASSERT_TRUE(FileIO::WriteAllBytes(file, picture));
    EXPECT_TRUE(FileIO::Exists(file));
    EXPECT_EQ(FileIO::ReadAllBytes(file), picture);

    ASSERT_TRUE(FileIO::WriteAllText(file, "shorter"));
    EXPECT_EQ(FileIO::ReadAllText(file), "shorter");
    ASSERT_TRUE(FileIO::WriteAllBytes(file, {}));
    EXPECT_EQ(FileIO::ReadAllBytes(file), std::vector<std::uint8_t>{});
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"com.example.game.png"}));
}

// The new content arrives as a new file renamed over the old one: a second name of the
// old file (a hard link) still shows the old content, which an in-place write would
// have overwritten, and no temporary file is left behind.
TEST(FileIO, AWriteReplacesTheFileInOneStep) {
    TempDir dir;
    const std::string file = dir.file("cache.png"), link = dir.file("old.png");
    ASSERT_TRUE(FileIO::WriteAllText(file, "old picture"));
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
    ASSERT_TRUE(FileIO::WriteAllText(file, "new picture"));
    EXPECT_EQ(FileIO::ReadAllText(file), "new picture");
    EXPECT_EQ(FileIO::ReadAllText(link), "old picture");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"cache.png", "old.png"}));
}

TEST(FileIO, FailuresAreReportedAndLeaveNothingBehind) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_directory(dir.path() / "folder" / "inside");
    LogCapture log;
    // The target is a folder: the rename fails and the temporary file goes away.
    EXPECT_FALSE(FileIO::WriteAllText(dir.file("folder"), "x"));
    EXPECT_FALSE(FileIO::WriteAllText(dir.file("missing/file.png"), "x"));
    EXPECT_EQ(FileIO::ReadAllText(dir.file("absent.txt")), std::nullopt);
    EXPECT_EQ(FileIO::ReadAllBytes(dir.file("folder")), std::nullopt);
    EXPECT_FALSE(FileIO::Exists(dir.file("folder")));
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"folder"}));
    EXPECT_EQ(entries(dir.path() / "folder"), (std::vector<std::string>{"inside"}));
}


// Temporary files that killed writes left are removed at the first write of their file;
// those of other files, and of a process that still runs, stay.
TEST(FileIO, TheFirstWriteOfAFileRemovesWhatKilledWritesLeftOfIt) {
    TempDir dir;
    const std::string dead = "2147483646";  // above any kernel's largest process id
    const std::vector<std::string> stale = {
        "icon.png.tmp",                     // the single name earlier saves used
        "icon.png.tmp-" + dead + "-0",
        "icon.png.tmp-" + dead + "-17",
        "icon.png.tmp" + dead + "-4",       // as earlier whole-file writes named theirs
    };
    const std::vector<std::string> kept = {
        "icon.png.tmp-1-0",                 // process 1 always runs
        "other.png.tmp-" + dead + "-0",     // another file's
        "icon.png.tmpx",
    };
    for (const auto& name : stale) std::ofstream(dir.file(name)) << "half a picture";
    for (const auto& name : kept) std::ofstream(dir.file(name)) << "half a picture";
    std::filesystem::create_symlink("/dev/full", dir.file("icon.png.tmp-" + dead + "-9"));

    ASSERT_TRUE(FileIO::WriteAllText(dir.file("icon.png"), "picture"));
    EXPECT_EQ(FileIO::ReadAllText(dir.file("icon.png")), "picture");
    std::vector<std::string> expected = kept;
    expected.push_back("icon.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir.path()), expected);
}

// The real thing: a process writing a file over and over is killed at random moments.
// Each new writer cleans what the one before it left, so at most one temporary file is
// ever found, and none once a write completes.
TEST(FileIO, RepeatedlyKilledWritesNeverPileUpTemporaryFiles) {
    TempDir dir;
    const std::string file = dir.file("cache.bin");
    const std::vector<std::uint8_t> big(1 << 20, 0x5a);
    int roundsWithLeftover = 0;
    for (int round = 0; round < 20; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) FileIO::WriteAllBytes(file, big);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round % 7 * 3));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        int temps = 0;
        for (const auto& name : entries(dir.path())) temps += name != "cache.bin";
        ASSERT_LE(temps, 1) << "round " << round;
        roundsWithLeftover += temps;
    }
    EXPECT_GT(roundsWithLeftover, 0) << "no kill landed inside a write: the test proves nothing";
    ASSERT_TRUE(FileIO::WriteAllText(file, "done"));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"cache.bin"}));
}

}  // namespace
}  // namespace sj::test
