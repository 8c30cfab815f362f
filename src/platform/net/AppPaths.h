#pragma once
// The two folders the game reads and writes outside its saved keys:
//  - the persistent data directory, for files the game keeps between runs (the
//    cross-promotion icon cache). By default $XDG_DATA_HOME/snapjaw, or
//    ~/.local/share/snapjaw, or "snapjaw-data" in the working folder when neither is
//    known; it is created on first use.
//  - the shipped-assets directory, for files that come with the game (the advertising
//    layer's local document, consent pictures). By default the working folder.
// The program sets both at start-up. Paths are returned without a trailing "/", as the
// game joins them with "/" + a file name.
#include <string>

namespace sj {

class AppPaths {
public:
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& dir);
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::string& dir);
    // Back to the defaults (tests).
    static void Reset();

    // The default persistent folder for these environment values (empty: unset).
    static std::string defaultPersistentPath(const std::string& xdgDataHome, const std::string& home);
};

}  // namespace sj
