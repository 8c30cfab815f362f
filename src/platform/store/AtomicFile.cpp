#include "platform/store/AtomicFile.h"

#include "platform/store/FileOps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace sj {
namespace {

// Reads errno right away: the clean-up calls after a failure may change it.
std::string failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::string writeAll(FileOps& ops, int fd, std::string_view contents,
                     const std::filesystem::path& temp) {
    while (!contents.empty()) {
        ssize_t n = ops.write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;  // a write that makes no progress never will
            return failure("cannot write", temp);
        }
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Makes the rename durable: without it a power cut can bring the old file back.
std::string syncFolder(FileOps& ops, const std::filesystem::path& folder) {
    int fd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return failure("cannot open folder", folder);
    std::string error;
    if (ops.fsync(fd) != 0) error = failure("cannot flush folder", folder);
    ops.close(fd);
    return error;
}

}  // namespace

std::string replaceFileAtomically(FileOps& ops, const std::filesystem::path& target,
                                  std::string_view contents) {
    // One fixed temporary name: a save cut short by a crash is simply overwritten by
    // the next one instead of piling up.
    std::filesystem::path temp = target;
    temp += ".tmp";

    int fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::string error = failure("cannot create", temp);
        // A leftover the open refused (say a read-only one) would block every later save.
        ops.unlink(temp.c_str());
        return error;
    }
    std::string error = writeAll(ops, fd, contents, temp);
    // A flush error means the data may never reach the disk: that save failed.
    if (error.empty() && ops.fsync(fd) != 0) error = failure("cannot flush", temp);
    if (ops.close(fd) != 0 && error.empty()) error = failure("cannot close", temp);
    if (error.empty() && ops.rename(temp.c_str(), target.c_str()) != 0)
        error = failure("cannot rename over", target);
    if (!error.empty()) {
        ops.unlink(temp.c_str());
        return error;
    }
    std::filesystem::path folder = target.parent_path();
    return syncFolder(ops, folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace sj
