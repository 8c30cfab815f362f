#pragma once
// How the game window opens and what a run of it records.
#include <optional>
#include <string>

namespace sj {

struct WindowOptions {
    std::string title = "Snapjaw";
    int width = 1280;   // window size in screen points (pixels where there is no scaling)
    int height = 720;
    bool fullscreen = false;  // desktop-sized full screen; F11 toggles at run time
    bool vsync = true;        // where the driver offers it

    // Stop after this much real game time (the engine's unscaled clock), as headless runs do.
    std::optional<double> seconds;
    // A PNG of the last frame drawn before `seconds` ran out (or of the frame the run
    // stopped at, without `seconds`).
    std::string screenshotPath;
    // Print the mean and 99th percentile frame time when the run ends.
    bool frameStats = false;
    // Frames per second when the game asks for no rate of its own; 0 means the display's
    // refresh rate (60 when unknown), -1 no cap at all (measuring).
    int defaultFrameRate = 0;
    // "low", "medium", "high" or "auto" to override the saved graphics setting (measuring
    // runs); empty follows the saved key.
    std::string quality;
};

}  // namespace sj
