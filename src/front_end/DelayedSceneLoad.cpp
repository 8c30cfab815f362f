/*
 * Waits, starts the load, restores the time scale, then checks once a frame until the load is
 * done; with no operation it ends at once.
 */
#include "front_end/DelayedSceneLoad.h"

#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"

namespace sj {

Routine DelayedSceneLoad(std::string sceneName) {
    co_await WaitForSeconds{1.0f};
    auto operation = SceneManager::LoadSceneAsync(sceneName);
    Time::setTimeScale(1.0f);
    while (operation && !operation->isDone()) co_await NextFrame{};
}

}  // namespace sj
