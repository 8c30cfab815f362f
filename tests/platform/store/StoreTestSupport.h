#pragma once
// Helpers of the saved-keys tests: a scratch folder, file reading and writing, a log
// recorder and a disk whose save steps can be made to fail.
#include "platform/core/Log.h"
#include "platform/store/FileOps.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace sj::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "sj-store-" + std::to_string(::getpid()) + "-" +
                           (info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("x"));
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Files of a folder whose name starts with `prefix`.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// Records the log lines while alive (the writer thread logs too, hence the lock).
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            (level == LogLevel::Error ? errors_ : infos_).push_back(line);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
    std::vector<std::string> errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    std::vector<std::string> infos() const {
        std::lock_guard lock(mutex_);
        return infos_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_, infos_;
};

// The steps of a save, in order.
enum class SaveStep { None, OpenTemp, Write, SyncFile, CloseFile, Rename, OpenFolder, SyncFolder };

// The real disk, except that the chosen step fails the way a sick disk fails.
class FaultyFileOps : public FileOps {
public:
    std::atomic<SaveStep> failAt{SaveStep::None};
    std::atomic<int> writes{0};  // temporary files created

    int open(const char* path, int flags, mode_t mode) override {
        bool folder = (flags & O_DIRECTORY) != 0;
        if (fails(folder ? SaveStep::OpenFolder : SaveStep::OpenTemp, EACCES)) return -1;
        int fd = FileOps::open(path, flags, mode);
        if (folder) folderFd_ = fd;
        else ++writes;
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (fails(SaveStep::Write, ENOSPC)) return -1;
        return FileOps::write(fd, data, size);
    }
    int fsync(int fd) override {
        if (fails(fd == folderFd_ ? SaveStep::SyncFolder : SaveStep::SyncFile, EIO)) return -1;
        return FileOps::fsync(fd);
    }
    int close(int fd) override {
        int result = FileOps::close(fd);  // always really closed: no leaked descriptor
        if (fd == folderFd_) {
            folderFd_ = -1;  // the number will be reused for a file
            return result;
        }
        if (fails(SaveStep::CloseFile, EIO)) return -1;
        return result;
    }
    int rename(const char* from, const char* to) override {
        if (fails(SaveStep::Rename, EXDEV)) return -1;
        return FileOps::rename(from, to);
    }

private:
    bool fails(SaveStep step, int error) {
        if (failAt != step) return false;
        errno = error;
        return true;
    }
    std::atomic<int> folderFd_{-1};
};

}  // namespace sj::test
