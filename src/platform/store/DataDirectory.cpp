/*
 * Chooses the folder for saved data, creates it when needed and returns either a path or an error
 * text, never both. The first candidate that qualifies is final: if it cannot be created, the next
 * one is not tried.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace sj {
namespace {

// An environment variable counts only when it is an absolute path; a relative one
// would move the player's saves with the working folder.
bool isAbsolute(const char* value) { return value && value[0] == '/'; }

}  // namespace

DataDirectory::Result DataDirectory::resolve(const std::filesystem::path& overrideDir) {
    return resolve(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// With no override, xdgDataHome "data" and home "/home/user", the relative value is passed over
// and the result is /home/user/.local/share/snapjaw. An override is taken as given, even when
// relative.
DataDirectory::Result DataDirectory::resolve(const std::filesystem::path& overrideDir,
                                             const char* xdgDataHome, const char* home) {
    Result result;
    if (!overrideDir.empty())
        result.dir = overrideDir;
    else if (isAbsolute(xdgDataHome))
        result.dir = std::filesystem::path(xdgDataHome) / "snapjaw";
    else if (isAbsolute(home))
        result.dir = std::filesystem::path(home) / ".local" / "share" / "snapjaw";
    else {
        result.error = "no data directory: neither XDG_DATA_HOME nor HOME is an absolute path "
                       "(use --data-dir)";
        return result;
    }

    std::error_code ec;
    std::filesystem::create_directories(result.dir, ec);
    // Catches a path that exists as something other than a folder, even if the creation call
    // reported no error.
    if (!ec && !std::filesystem::is_directory(result.dir, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        result.error = "cannot create data directory " + result.dir.string() + ": " + ec.message();
        result.dir.clear();
    }
    return result;
}

std::filesystem::path DataDirectory::savedKeysFile(const std::filesystem::path& dataDir) {
    return dataDir / SavedKeysFileName;
}

}  // namespace sj
