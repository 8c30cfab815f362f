/*
 * Turns trigger crossings of the crocodile's body into swimming state, capsule height and alarms
 * for people. Entry and exit work on the same shared objects: the Human_Controller1 instance holds
 * inWater and SFX, the player's CapsuleCollider holds the height, and a person's Controller holds
 * isDangerAround. Both handlers do nothing unless this component's own object is tagged "Body".
 */
#include "people/Trigger_Quarv.h"

#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "people/Controller.h"
#include "people/NpcController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/media/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace sj {
namespace {

// Without an ObjectiveHandler the crocodile counts as visible.
bool playerInvisible() { return ObjectiveHandler::instance && ObjectiveHandler::instance->isInvisible; }

// The crocodile whose capsule rises and sinks: the one the level controller placed, or,
// in a scene without one (the kill-target levels), the crocodile that is playing.
GameObject* playerObject() {
    if (ObjectiveHandler::instance && ObjectiveHandler::instance->Player)
        return ObjectiveHandler::instance->Player.get();
    if (Human_Controller1::instance) return &Human_Controller1::instance->gameObject();
    return nullptr;
}

// Looks at the direct parent only: a zone nested deeper under its person finds no Controller.
Controller* controllerOfZone(const GameObject& zone) {
    Transform* parent = zone.transform().parent();
    return parent ? parent->gameObject().GetComponent<Controller>() : nullptr;
}

}  // namespace

void Trigger_Quarv::Describe(ClassBuilder<Trigger_Quarv>& c) {
    c.field("BeachOffset", &Trigger_Quarv::BeachOffset).field("WaterOffset", &Trigger_Quarv::WaterOffset);
}

// Moves the centre in height only; x and z stay as they are. Does nothing without a player object
// or a capsule on it.
void Trigger_Quarv::setCapsuleHeight(float y) const {
    GameObject* player = playerObject();
    auto* capsule = player ? player->GetComponent<CapsuleCollider>() : nullptr;
    if (capsule) capsule->center = {capsule->center.x, y, capsule->center.z};
}

void Trigger_Quarv::OnTriggerEnter(Collider& other) {
    if (!CompareTag("Body")) return;
    GameObject& obj = other.gameObject();
    if (obj.CompareTag("Water")) {
        Log::Info("Inwater");
        if (Human_Controller1::instance) Human_Controller1::instance->inWater = true;
        setCapsuleHeight(WaterOffset);
        if (Human_Controller1::instance) Human_Controller1::instance->SFX = true;
    } else if (obj.CompareTag("Beach")) {
        Log::Info("Beach");
        if (Human_Controller1::instance) Human_Controller1::instance->SFX = true;
    }
    // Invisibility is tested at the moment of entry only, so turning visible inside a zone raises
    // no alarm here until the body enters again.
    if (obj.CompareTag("people") && !playerInvisible()) {
        Log::Info("Trigger");
        // A route walker is looked for further up the hierarchy and takes precedence, so
        // isDangerAround is not set when one is found.
        if (obj.GetComponentInParent<NpcController>()) {
            Log::Info("NPC RUN");  // it runs through its own sensing volumes
        } else if (Controller* person = controllerOfZone(obj)) {
            person->isDangerAround = true;
        }
    }
}

// Unlike entry, leaving a zone ignores invisibility: a crocodile that vanished inside must still
// clear isDangerAround, or the flag would stay set after it left.
void Trigger_Quarv::OnTriggerExit(Collider& other) {
    if (!CompareTag("Body")) return;
    GameObject& obj = other.gameObject();
    if (obj.CompareTag("people")) {
        if (auto* npc = obj.GetComponentInParent<NpcController>()) {
            Log::Info("NPC Patrol");
            // Only the index changes, on ordered routes too; nothing here calls StartPatrolling.
            npc->path = Random::Range(0, static_cast<int>(npc->WayPoint.size()));
        }
        if (Controller* person = controllerOfZone(obj)) {
            person->isDangerAround = false;
            if (person->anims) person->anims->SetBool("run", false);
            // The halt is skipped for an agent off the mesh, but the pose still returns to idle.
            if (person->agent && person->agent->isOnNavMesh()) person->agent->Stop();
            if (person->anims) person->anims->SetBool("idle", true);
        }
    }
    if (obj.CompareTag("Water")) {
        setCapsuleHeight(BeachOffset);
        if (Human_Controller1::instance) {
            Human_Controller1::instance->inWater = false;
            Human_Controller1::instance->SFX = true;
        }
    }
}

}  // namespace sj
