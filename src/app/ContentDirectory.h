#pragma once
// Finds the game's content folder (scenes, templates, tables) without flags, wherever the
// program was built or installed.
#include <filesystem>
#include <string>
#include <vector>

namespace sj {

struct ContentLookup {
    std::filesystem::path dir;
    std::string error;
};

// Where to look, in this order: the folder given on the command line; $SNAPJAW_CONTENT;
// a folder named content/ holding build.json at or above the program's own folder (a
// build inside the source tree); the installed content, ../share/snapjaw next to the
// program's folder (`cmake --install`); the source tree the program was built from.
struct ContentSearch {
    std::filesystem::path given;
    std::string environment;  // $SNAPJAW_CONTENT, empty when unset
    std::filesystem::path program;  // the running program's file
    std::filesystem::path sourceContent;  // the source tree's content folder at build time
};

ContentLookup findContentDirectory(const ContentSearch& search);
// The same for this run: the real program file, environment and source tree.
ContentLookup findContentDirectory(const std::filesystem::path& given);

// The installed content folder relative to the program's folder.
inline constexpr const char* kInstalledContent = "../share/snapjaw";

}  // namespace sj
