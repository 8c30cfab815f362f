#pragma once
// Finds the game's content folder (scenes, templates, tables).
#include <filesystem>
#include <string>

namespace sj {

struct ContentLookup {
    std::filesystem::path dir;
    std::string error;
};

// The given folder when not empty; else $SNAPJAW_CONTENT; else the nearest folder named
// content/ holding build.json above the program's own folder.
ContentLookup findContentDirectory(const std::filesystem::path& given);

}  // namespace sj
