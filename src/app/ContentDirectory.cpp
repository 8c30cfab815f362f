/*
 * Tries the possible content folders in a fixed order and answers with the first that holds a
 * build.json. The overload taking a path gathers the places for this run and hands them to the
 * other, which does the looking. On failure dir is empty and error says why.
 */
#include "app/ContentDirectory.h"

#include <cstdlib>
#include <system_error>

namespace sj {
namespace {

bool holdsBuildList(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_regular_file(dir / "build.json", ec);
}

}  // namespace

ContentLookup findContentDirectory(const ContentSearch& s) {
    if (!s.given.empty()) {
        // A folder named outright is final: without a build list the search ends in an error
        // rather than falling back to another place.
        if (holdsBuildList(s.given)) return {s.given, {}};
        return {{}, "content folder " + s.given.string() + " has no build.json"};
    }
    if (!s.environment.empty()) {
        if (holdsBuildList(s.environment)) return {s.environment, {}};
        return {{}, "SNAPJAW_CONTENT folder " + s.environment + " has no build.json"};
    }
    const std::filesystem::path bin = s.program.parent_path();
    for (std::filesystem::path dir = bin; !dir.empty(); dir = dir.parent_path()) {
        if (holdsBuildList(dir / "content")) return {dir / "content", {}};
        // The root is its own parent, so the climb would never end without this stop.
        if (dir == dir.root_path()) break;
    }
    if (!bin.empty()) {
        // Folds the dots away: /usr/bin gives /usr/share/snapjaw.
        std::filesystem::path installed = (bin / kInstalledContent).lexically_normal();
        if (holdsBuildList(installed)) return {installed, {}};
    }
    if (holdsBuildList(s.sourceContent)) return {s.sourceContent, {}};
    return {{}, "cannot find the content folder; pass --content DIR"};
}

ContentLookup findContentDirectory(const std::filesystem::path& given) {
    ContentSearch s;
    s.given = given;
    if (const char* env = std::getenv("SNAPJAW_CONTENT"); env) s.environment = env;
    std::error_code ec;
#ifdef __EMSCRIPTEN__
    // The page packs the content as /content, beside where the program stands.
    s.program = "/snapjaw";
#else
    // With ec a failed read gives an empty path instead of throwing, and the lookups around the
    // program are then skipped.
    s.program = std::filesystem::read_symlink("/proc/self/exe", ec);
#endif
#ifdef SJ_SOURCE_CONTENT
    s.sourceContent = SJ_SOURCE_CONTENT;
#endif
    return findContentDirectory(s);
}

}  // namespace sj
