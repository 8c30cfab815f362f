/*
 * Checks which paths a size-limited read accepts and how it reports the rest. The fixture makes a
 * scratch folder, the test fills it with one good file and several kinds of unsuitable entry, and
 * a table gives the expected error code and message. Both forms of the read run on every entry.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/RegularFile.h"

namespace sj::test {
namespace {

namespace fs = std::filesystem;

class RegularFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("sj_regular_file_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(RegularFiles, OnlyARegularFileWithinTheLimitIsRead) {
    std::ofstream(dir / "ten.txt") << "0123456789";
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zeros");
    // Two gigabytes that take no room: the size alone must refuse it, nothing is read.
    { std::ofstream(dir / "huge.png"); }
    fs::resize_file(dir / "huge.png", std::uintmax_t{2} << 30);

    struct Case {
        const char* name;
        std::size_t limit;
        int err;
        const char* reason;
    };
    // The limit is inclusive: ten bytes pass a limit of 10 and fail a limit of 9.
    const Case cases[] = {
        {"ten.txt", 10, 0, ""},
        {"ten.txt", 9, EFBIG, "is larger than the limit of 9 bytes"},
        {"folder", 100, EISDIR, "is a folder, not a file"},
        {"pipe", 100, ENODEV, "is not a regular file"},  // opening it must not wait for a writer
        {"zeros", 100, ENODEV, "is not a regular file"},
        {"huge.png", std::size_t{32} << 20, EFBIG, "is larger than the limit of 33554432 bytes"},
        {"missing", 100, ENOENT, "cannot be read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        // Starting from "stale" shows that a failed read empties the text instead of leaving old
        // content in it.
        std::string text = "stale", error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RegularFile::read(dir / c.name, c.limit, text), c.err) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
        EXPECT_EQ(text, c.err == 0 ? "0123456789" : "") << c.name;
        EXPECT_EQ(RegularFile::read(dir / c.name, c.limit, text, error), c.err == 0) << c.name;
        EXPECT_EQ(error, c.err == 0 ? "" : (dir / c.name).string() + ": " + c.reason) << c.name;
    }
}

}  // namespace
}  // namespace sj::test
