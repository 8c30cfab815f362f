/*
 * Answers from a list held in memory, which IsInstalled fills from the settings file when nothing
 * has set it yet. SetList and LoadFile replace the whole list, and one mutex guards it.
 */
#include "platform/net/InstalledApps.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/net/AppPaths.h"
#include "platform/net/FileIO.h"

namespace sj {
namespace {

std::mutex g_mutex;
// No value means not loaded yet; an empty list is a real answer, so a missing file is not looked
// for again until Reset.
std::optional<std::vector<std::string>> g_list;

std::string_view trim(std::string_view s) {
    const char* space = " \t\r";
    size_t a = s.find_first_not_of(space);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(space);
    return s.substr(a, b - a + 1);
}

}  // namespace

std::vector<std::string> InstalledApps::parse(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The comment is cut before trimming, so "com.a.b # old\r" yields "com.a.b" and a line
        // holding only a comment yields nothing.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (!line.empty()) out.emplace_back(line);
    }
    return out;
}

bool InstalledApps::IsInstalled(std::string_view packageName) {
    std::unique_lock lock(g_mutex);
    if (!g_list) {
        // File work runs without the lock, so other callers are not held up by the disk. The list
        // is tested again afterwards, so one set in the meantime wins over the file.
        lock.unlock();
        const std::string file = AppPaths::PersistentDataPath() + "/" + kFileName;
        std::vector<std::string> names;
        if (FileIO::Exists(file))
            if (auto text = FileIO::ReadAllText(file)) names = parse(*text);
        lock.lock();
        if (!g_list) g_list = std::move(names);
    }
    return std::find(g_list->begin(), g_list->end(), packageName) != g_list->end();
}

void InstalledApps::SetList(std::vector<std::string> packageNames) {
    std::lock_guard lock(g_mutex);
    g_list = std::move(packageNames);
}

bool InstalledApps::LoadFile(const std::string& path) {
    auto text = FileIO::ReadAllText(path);
    if (!text) return false;
    SetList(parse(*text));
    return true;
}

void InstalledApps::Reset() {
    std::lock_guard lock(g_mutex);
    g_list.reset();
}

}  // namespace sj
