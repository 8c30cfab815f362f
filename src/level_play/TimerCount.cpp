/*
 * Shows the time left on a running power-up: enabling the object picks a duration from the
 * handler's power-up flags, and each frame then takes off the frame time and writes the rounded
 * rest.
 */
#include "level_play/TimerCount.h"

#include <cmath>
#include <string>

#include "level_play/ObjectiveHandler.h"
#include "platform/core/TimeState.h"

namespace sj {

void TimerCount::Describe(ClassBuilder<TimerCount>& c) { c.field("currenttime", &TimerCount::currenttime); }

// Shown by a power-up as it starts: count down from that power-up's duration.
void TimerCount::OnEnable() {
    timer = GetComponent<sj::Text>();
    ObjectiveHandler* level = ObjectiveHandler::instance.get();
    if (!level) return;
    // The first flag that is set wins, so with speed and attack boost both running the text counts
    // the speed duration.
    if (level->isSpeedupActive)
        currenttime = level->SpeedupTime;
    else if (level->isboostAttack)
        currenttime = level->BoostAttackTime;
    else
        currenttime = level->invisibilityTime;
}

void TimerCount::Update() {
    currenttime = currenttime - Time::deltaTime();
    if (timer) timer->text = std::to_string(static_cast<long>(std::lround(currenttime)));
}

}  // namespace sj
