#include "level_play/TimeController.h"

#include <cmath>
#include <string>

#include "level_play/ObjectiveHandler.h"
#include "level_play/UiManager.h"
#include "platform/core/TimeState.h"

namespace sj {

void TimeController::Describe(ClassBuilder<TimeController>& c) {
    c.field("timecounterText", &TimeController::timecounterText)
        .field("timeToCompleteLevels", &TimeController::timeToCompleteLevels)
        .field("timeToCompleteLevel", &TimeController::timeToCompleteLevel);
}

void TimeController::Awake() { Instance = this; }

// Loads the limit of the level being played (the HUD read the saved level when it was
// created, before any start).
void TimeController::Start() {
    if (UiManager::instance) remainder = UiManager::instance->LevelIndex;
    if (remainder >= 0 && remainder < static_cast<int>(timeToCompleteLevels.size()))
        timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[remainder]);
    isTimeOver = false;
}

// The text shows the time at the start of the step, so it lags the counter by a frame.
// The clock starts with play: while the mission statement or the controls tutorial is
// open it shows the full limit and holds. Once started it runs on to the end, the
// success flight included.
void TimeController::Update() {
    float x = timeToCompleteLevel;
    Seconds = static_cast<int>(x) % 60;
    Minutes = static_cast<int>(std::fabs(x) / 60);
    const bool playing = !ObjectiveHandler::instance || ObjectiveHandler::instance->Started;
    if (x >= 0 && playing) timeToCompleteLevel = x - Time::deltaTime();
    if (timeToCompleteLevel < 0 && !isTimeOver) {
        isTimeOver = true;
        if (UiManager::instance) UiManager::instance->OutOfTime();
    }
    if (timecounterText)
        timecounterText->text = "0" + std::to_string(Minutes) + ":" +
                                (Seconds > 9 ? std::to_string(Seconds) : "0" + std::to_string(Seconds));
}

}  // namespace sj
