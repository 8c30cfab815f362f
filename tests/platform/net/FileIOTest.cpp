#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace sj::test
