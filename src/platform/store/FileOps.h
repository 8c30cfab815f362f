#pragma once
// The few disk calls a save is made of. The real one forwards to POSIX. Tests derive
// from it to make one step fail (a full disk, a broken flush), which chmod cannot do
// when the tests run as root.
#include <cstddef>
#include <memory>
#include <sys/types.h>

namespace sj {

class FileOps {
public:
    virtual ~FileOps() = default;

    // Each call returns what its POSIX namesake returns: -1 with errno set on failure.
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    // The shared real implementation.
    static std::shared_ptr<FileOps> posix();
};

}  // namespace sj
