/*
 * Reads whole files through one POSIX loop shared by the byte and text readers, and sends both
 * kinds of write through writeAtomically. Inside, errors travel as errno values or message
 * strings, with 0 or an empty string for success; the public methods turn them into one log line
 * and an empty result or false.
 */
#include "platform/net/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileOps.h"

namespace sj {
namespace {

// A write killed half-way leaves its temporary file. The first write of each file in a
// run removes what earlier runs left of it, so repeated kills never pile files up.
void cleanLeftoversOnce(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    // Held through the removal as well, so a second thread writing the same path waits here and
    // cannot have its fresh temporary file swept away.
    std::lock_guard lock(mutex);
    if (cleaned.insert(path).second) removeStaleTempFiles(path);
}

std::string reason(int err) { return std::strerror(err); }

// Reads the whole regular file into `out`; returns 0 or an errno value.
template <class Buffer>
int readWhole(const std::string& path, Buffer& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    // Opening a directory for reading can succeed, so the type is checked on the open descriptor:
    // a directory gives EISDIR, a device or pipe EINVAL.
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL : 0;
    if (err) {
        ::close(fd);
        return err;
    }
    out.clear();
    // The size only saves reallocations. The loop below reads until end of file, so a file that
    // grows or shrinks meanwhile is still read to its actual end.
    out.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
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
    cleanLeftoversOnce(path);
    std::string error = replaceFileAtomically(*FileOps::posix(), path,
                                              std::string_view(static_cast<const char*>(data), size));
    if (error.empty()) return true;
    Log::Error("Cannot write " + path + ": " + error);
    return false;
}

}  // namespace sj
