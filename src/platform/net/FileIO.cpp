#include "platform/net/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace sj {
namespace {

std::atomic<unsigned> g_tempCounter{0};

std::string reason(int err) { return std::strerror(err); }

// Reads the whole regular file into `out`; returns 0 or an errno value.
template <class Buffer>
int readWhole(const std::string& path, Buffer& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL : 0;
    if (err) {
        ::close(fd);
        return err;
    }
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return 0;
}

}  // namespace

bool FileIO::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<std::uint8_t>> FileIO::ReadAllBytes(const std::string& path) {
    std::vector<std::uint8_t> out;
    if (int err = readWhole(path, out)) {
        Log::Error("Cannot read " + path + ": " + reason(err));
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> FileIO::ReadAllText(const std::string& path) {
    std::string out;
    if (int err = readWhole(path, out)) {
        Log::Error("Cannot read " + path + ": " + reason(err));
        return std::nullopt;
    }
    return out;
}

bool FileIO::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& data) {
    return writeAtomically(path, data.data(), data.size());
}

bool FileIO::WriteAllText(const std::string& path, std::string_view text) {
    return writeAtomically(path, text.data(), text.size());
}

bool FileIO::writeAtomically(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                             std::to_string(g_tempCounter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + path + ": " + reason(errno));
        return false;
    }
    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Log::Error("Cannot write " + path + ": " + reason(err));
        return false;
    };
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on the disk before the rename makes it the file.
    if (::fsync(fd) != 0) return fail(errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
    return true;
}

}  // namespace sj
