#include "platform/store/AtomicFile.h"

#include "platform/store/FileOps.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace sj {
namespace {

// Names already taken (by a write of another thread, or a leftover) are skipped: a
// write gives up only after this many of them in a row.
constexpr int MaxNameTries = 64;

std::atomic<unsigned> nextTempNumber{0};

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

// Whether a temporary file named after `pid` may belong to a write under way. Not one
// named after this very process: the clean-up runs before its first write of the file,
// so such a file comes from an earlier run that had the same process id (as a machine
// that starts the game at boot gives it).
bool mayBeWriting(long pid) {
    if (pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Whether `suffix`, what follows "<target>.tmp" in a folder entry's name, marks a
// temporary file nobody will finish: "" (the old fixed name) or "-<pid>-<n>" (also
// "<pid>-<n>", as older whole-file writes named theirs) of a process that is gone.
bool isStaleSuffix(std::string_view suffix) {
    if (suffix.empty()) return true;
    if (suffix.front() == '-') suffix.remove_prefix(1);
    long pid = 0;
    auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), pid);
    if (ec != std::errc() || pid <= 0 || end == suffix.data() + suffix.size() || *end != '-') return false;
    std::string_view number(end + 1, static_cast<std::size_t>(suffix.data() + suffix.size() - end - 1));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
    return !mayBeWriting(pid);
}

}  // namespace

std::filesystem::path tempFileName(const std::filesystem::path& target, unsigned n) {
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    return temp;
}

std::string replaceFileAtomically(FileOps& ops, const std::filesystem::path& target,
                                  std::string_view contents) {
    std::filesystem::path temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < MaxNameTries; ++tries) {
        temp = tempFileName(target, nextTempNumber++);
        fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    // Nothing was created: there is nothing of ours to remove.
    if (fd < 0) return failure("cannot create", temp);

    std::string error = writeAll(ops, fd, contents, temp);
    // A flush error means the data may never reach the disk: that write failed.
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

int removeStaleTempFiles(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = target.filename().string() + ".tmp";
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!isStaleSuffix(std::string_view(name).substr(prefix.size()))) continue;
        std::error_code statError;
        auto type = it->symlink_status(statError).type();
        if (statError) continue;
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
            continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace sj
