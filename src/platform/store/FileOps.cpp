/*
 * Passes each call straight to the system function, leaving the return value and errno untouched
 * for the caller to read.
 */
#include "platform/store/FileOps.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace sj {

int FileOps::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileOps::fsync(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const char* from, const char* to) { return std::rename(from, to); }
int FileOps::unlink(const char* path) { return ::unlink(path); }

std::shared_ptr<FileOps> FileOps::posix() {
    // Built on the first call, once even when threads race; the caller gets a copy that shares
    // ownership.
    static const auto real = std::make_shared<FileOps>();
    return real;
}

}  // namespace sj
