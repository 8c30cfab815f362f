/*
 * Keeps both folder choices in process-wide variables behind one mutex, so its static methods can
 * be called from several threads. The setters only store a path and touch no disk. The persistent
 * folder is settled and created when PersistentDataPath is called, so a folder that cannot be made
 * shows up there and not in the setter.
 */
#include "platform/net/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"

namespace sj {
namespace {

std::mutex g_mutex;
std::string g_persistent;  // empty: not chosen yet
// True once g_persistent is known to exist; it must be cleared whenever that path changes, or the
// new folder would not be created.
bool g_persistentReady = false;
bool g_persistentReported = false;  // one error line per chosen folder, not one per use
std::string g_streaming;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The size test spares the root: "/data//" becomes "/data", while "/" stays "/".
std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

std::string AppPaths::defaultPersistentPath(const std::string& xdgDataHome, const std::string& home) {
    // Relative values of XDG_DATA_HOME are invalid by its own rules and are ignored.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return withoutTrailingSlash(xdgDataHome) + "/snapjaw";
    if (!home.empty()) return withoutTrailingSlash(home) + "/.local/share/snapjaw";
    return "snapjaw-data";
}

std::string AppPaths::PersistentDataPath() {
    std::lock_guard lock(g_mutex);
    if (g_persistent.empty()) g_persistent = defaultPersistentPath(env("XDG_DATA_HOME"), env("HOME"));
    if (!g_persistentReady) {
        std::error_code ec;
        // Success is read from ec, because the return value is also false for a folder that
        // already exists. After a failure the next call tries again, and the path is returned
        // regardless.
        std::filesystem::create_directories(g_persistent, ec);
        if (!ec)
            g_persistentReady = true;
        else if (!g_persistentReported)
            Log::Error("Cannot create the data folder " + g_persistent + ": " + ec.message());
        g_persistentReported = true;
    }
    return g_persistent;
}

void AppPaths::SetPersistentDataPath(const std::string& dir) {
    std::lock_guard lock(g_mutex);
    g_persistent = withoutTrailingSlash(dir);
    g_persistentReady = false;
    g_persistentReported = false;
}

std::string AppPaths::StreamingAssetsPath() {
    std::lock_guard lock(g_mutex);
    return g_streaming.empty() ? std::string(".") : g_streaming;
}

void AppPaths::SetStreamingAssetsPath(const std::string& dir) {
    std::lock_guard lock(g_mutex);
    g_streaming = withoutTrailingSlash(dir);
}

void AppPaths::Reset() {
    std::lock_guard lock(g_mutex);
    g_persistent.clear();
    g_persistentReady = false;
    g_persistentReported = false;
    g_streaming.clear();
}

}  // namespace sj
