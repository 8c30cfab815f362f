#include "level_play/TriggerEvents.h"

#include "level_play/ObjectiveHandler.h"
#include "level_play/UiManager.h"
#include "platform/physics/Collider.h"

namespace sj {

void TriggerEvents::Describe(ClassBuilder<TriggerEvents>& c) {
    c.field("Particles", &TriggerEvents::Particles).op("UI", &TriggerEvents::UI);
}

// The player reaching a finish volume counts as one kill report for the objective.
void TriggerEvents::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player = &other.gameObject();
    if (!CompareTag("Finish")) return;
    for (auto& effect : Particles)
        if (effect) effect->SetActive(true);
    Invoke("UI", 1);
    if (ObjectiveHandler::instance) ObjectiveHandler::instance->EnemyKilled();
}

void TriggerEvents::UI() {
    if (UiManager::instance) UiManager::instance->ClearUi();
}

}  // namespace sj
