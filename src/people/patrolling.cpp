/*
 * Advances a walker's route index and sets it walking again when it enters the volume. The "Human"
 * tag and the NpcController must both sit on the object whose collider entered.
 */
#include "people/patrolling.h"

#include <string>

#include "people/NpcController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace sj {

void patrolling::Describe(ClassBuilder<patrolling>&) {}

void patrolling::OnTriggerEnter(Collider& other) {
    GameObject& person = other.gameObject();
    if (!person.CompareTag("Human")) return;
    auto* npc = person.GetComponent<NpcController>();
    if (!npc) return;
    if (npc->RandomPath) {
        npc->StartPatrolling();
        return;
    }
    const int count = static_cast<int>(npc->WayPoint.size());
    // With 3 waypoints path goes 0, 1, 2 and back to 0; an empty route also ends at 0. The index
    // must be settled before StartPatrolling is called below.
    if (npc->path < count - 1) {
        ++npc->path;
        Log::Info("increase" + std::to_string(npc->path));
    } else {
        npc->path = 0;
        Log::Info("reset" + std::to_string(npc->path));
    }
    npc->StartPatrolling();
}

}  // namespace sj
