/*
 * Enters each component class of level play in the global registry under the name scene files use,
 * so a class left out here cannot be created by that name through this registration.
 */
#include "level_play/LevelPlayClasses.h"

#include "level_play/GameManager_Quarv.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TimeController.h"
#include "level_play/TimerCount.h"
#include "level_play/TriggerEvents.h"
#include "level_play/UiManager.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

void registerLevelPlayClasses() {
    auto& r = ClassRegistry::global();
    r.add<ObjectiveHandler>("ObjectiveHandler");
    r.add<UiManager>("UiManager");
    r.add<TimeController>("TimeController");
    r.add<TimerCount>("TimerCount");
    r.add<TriggerEvents>("TriggerEvents");
    r.add<GameManager_Quarv>("GameManager_Quarv");
}

}  // namespace sj
