#pragma once
// Which other apps are installed, by package name ("com.example.game"), so the
// cross-promotion never advertises an app the player already has. A desktop has no
// package manager for phone apps: the list is a settings file, "installed-apps.txt" in
// the persistent data directory, one package name per line ('#' starts a comment, blank
// lines are skipped). It is read at the first question; SetList or LoadFile replace it.
// Without the file nothing counts as installed. Names match exactly, case included.
#include <string>
#include <string_view>
#include <vector>

namespace sj {

class InstalledApps {
public:
    static bool IsInstalled(std::string_view packageName);

    static void SetList(std::vector<std::string> packageNames);
    // Reads a list file; false (and the list left as it was) when it cannot be read.
    static bool LoadFile(const std::string& path);
    // Forgets the list: the next question reads the settings file again.
    static void Reset();

    static std::vector<std::string> parse(std::string_view fileText);
    static constexpr const char* kFileName = "installed-apps.txt";
};

}  // namespace sj
