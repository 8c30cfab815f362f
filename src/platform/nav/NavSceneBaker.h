#pragma once
// Bakes the navigation meshes of scene files ahead of time (tools/navbake). Only the
// navigation classes of a scene are read (every other component is skipped, so the game's
// own classes need not be linked in); templates the scene uses are read the same way.
// Each enabled NavMeshSurface is baked from exactly the geometry the game will collect
// when the scene starts, so the file written here is the one the game then loads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sj {

class NavSceneBaker {
public:
    enum class Result { UpToDate, Written, Stale, Failed };
    struct Report {
        std::string scene;
        std::string surface;      // object path of the surface
        std::filesystem::path file;
        Result result = Result::Failed;
        int polygonCount = 0;
        double bakeMilliseconds = 0;
        std::string detail;       // why it is stale or failed
    };

    // `checkOnly`: report stale or missing files instead of writing them.
    NavSceneBaker(std::filesystem::path outDir, std::filesystem::path templatesDir, bool checkOnly);

    // Also the surfaces of parts a scene keeps switched off until a script turns them on
    // (the environments of a scene that holds many levels), each taken as it will be once
    // switched on. Checks use it; baking leaves those parts to the scene's own tools.
    void includeSwitchedOffParts(bool include) { includeSwitchedOff_ = include; }

    // False when the scene cannot be read or one of its surfaces is not up to date
    // after the call (failed, or stale in check mode).
    bool bakeScene(const std::filesystem::path& sceneFile);

    const std::vector<Report>& reports() const { return reports_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::filesystem::path outDir_, templatesDir_;
    bool checkOnly_;
    bool includeSwitchedOff_ = false;
    std::vector<Report> reports_;
    std::vector<std::string> errors_;
    std::map<std::string, std::uint64_t> keysByFile_;  // two surfaces must not share a file
};

}  // namespace sj
