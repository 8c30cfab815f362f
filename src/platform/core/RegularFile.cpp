/*
 * Opens a file, checks through the open descriptor that it is a regular file within the limit,
 * then reads it in chunks. Failures travel as errno values, some set by the checks themselves, and
 * reason() turns them into text for the overload that reports a message.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sj {

int RegularFile::read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) {
    out.clear();
    // Without O_NONBLOCK, opening a named pipe waits until something writes to it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int err = 0;
    // Asking the descriptor rather than the path means the file that was checked is the one that
    // is read.
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        err = ENODEV;
    } else if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        err = EFBIG;
    }
    if (err == 0) {
        out.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            // The text collected so far never exceeds maxBytes, so the subtraction below cannot
            // wrap around.
            if (n == 0) break;
            // A file that grows while it is read is held to the same limit.
            if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
                err = EFBIG;
                break;
            }
            out.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // A read that fails halfway leaves no partial content for the caller.
    if (err != 0) out.clear();
    return err;
}

bool RegularFile::read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                       std::string& error) {
    const int err = read(file, maxBytes, out);
    if (err == 0) return true;
    error = file.string() + ": " + reason(err, maxBytes);
    return false;
}

// The subject is joined on directly, so it must bring its own trailing space, as in "it ".
std::string RegularFile::reason(int err, std::size_t maxBytes, const std::string& subject) {
    switch (err) {
    case 0: return {};
    case EISDIR: return subject + "is a folder, not a file";
    case ENODEV: return subject + "is not a regular file";
    case EFBIG: return subject + "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
    default: return subject + "cannot be read (" + std::strerror(err) + ")";
    }
}

}  // namespace sj
