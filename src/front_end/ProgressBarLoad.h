#pragma once
// The progress-bar load shared by the two loaders of the game. The bar is only an
// animation: a load that finishes early still waits for the bar to fill, and a full bar
// still waits for the load to reach 0.9 before the new scene is allowed in.
#include <functional>
#include <string>

#include "platform/core/Routine.h"
#include "platform/core/SceneFlow.h"

namespace sj {

struct ProgressBarStyle {
    float ratePerSecond = 1.0f;        // bar fill per second of scaled time
    std::string percentFormat = "{0}%";  // "{0}" becomes the rounded percentage
    std::function<void(float)> showBar;              // bar value, 0..1
    std::function<void(const std::string&)> showText; // the formatted percentage
    // Starts the background load; the scene flow's when empty (tests pass a slow one).
    std::function<std::shared_ptr<SceneLoadOperation>(const std::string&)> startLoad;
};

// "{0}%" with 0.456 gives "46%".
std::string formatPercent(const std::string& format, float barValue);

Routine ProgressBarLoad(std::string sceneName, ProgressBarStyle style);

}  // namespace sj
