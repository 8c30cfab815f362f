#pragma once
// The options of the snapjaw program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sj {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkContent = false;  // check every content file and exit
    std::string dataDir;     // empty: the user's data directory
    std::string contentDir;  // empty: found next to the program
    std::string scene;       // empty: build index 0
    std::string script;
    std::optional<std::uint32_t> seed;
    std::optional<double> seconds;
    // Window mode only.
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string screenshot;  // PNG of the last frame
    bool frameStats = false;
    // The playtest bot (headless): plays levels, reports, records and replays runs.
    bool playtest = false;
    std::optional<int> level;  // with --scene: only this level
    std::string report;        // JSON report of the levels played
    std::string record;        // tape of the run's input
    std::string replay;        // tape to play back
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // one line, empty when the arguments are good
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace sj
