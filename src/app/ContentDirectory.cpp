#include "app/ContentDirectory.h"

#include <cstdlib>
#include <system_error>

namespace sj {
namespace {

bool holdsBuildList(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "build.json", ec);
}

}  // namespace

ContentLookup findContentDirectory(const std::filesystem::path& given) {
    if (!given.empty()) {
        if (holdsBuildList(given)) return {given, {}};
        return {{}, "content folder " + given.string() + " has no build.json"};
    }
    if (const char* env = std::getenv("SNAPJAW_CONTENT"); env && *env) {
        if (holdsBuildList(env)) return {env, {}};
        return {{}, std::string("SNAPJAW_CONTENT folder ") + env + " has no build.json"};
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (std::filesystem::path dir = exe.parent_path(); !ec && !dir.empty(); dir = dir.parent_path()) {
        if (holdsBuildList(dir / "content")) return {dir / "content", {}};
        if (dir == dir.root_path()) break;
    }
    return {{}, "cannot find the content folder; pass --content DIR"};
}

}  // namespace sj
