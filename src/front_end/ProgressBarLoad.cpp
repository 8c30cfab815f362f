/*
 * Steps a bar towards 1 once per frame while a background load runs, and lets the new scene in
 * when both are ready.
 */
#include "front_end/ProgressBarLoad.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"

namespace sj {

std::string formatPercent(const std::string& format, float barValue) {
    std::string number = std::to_string(std::lround(barValue * 100.0f));
    std::string out = format;
    // The search resumes behind the inserted number, so each "{0}" is replaced once.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

// Both parameters are taken by value because the coroutine still needs them after the caller has
// returned.
Routine ProgressBarLoad(std::string sceneName, ProgressBarStyle style) {
    co_await NextFrame{};
    auto operation = style.startLoad ? style.startLoad(sceneName) : SceneManager::LoadSceneAsync(sceneName);
    if (!operation) co_return;  // not in the build: the scene flow has logged it
    operation->allowSceneActivation = false;
    float bar = 0.0f;
    while (!operation->isDone()) {
        bar = Mathf::Clamp01(bar + style.ratePerSecond * Time::deltaTime());
        if (style.showBar) style.showBar(bar);
        if (style.showText) style.showText(formatPercent(style.percentFormat, bar));
        // The exact comparison works because Clamp01 returns precisely 1 once the sum reaches or
        // passes it.
        if (operation->progress() >= 0.9f && bar == 1.0f) operation->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

}  // namespace sj
