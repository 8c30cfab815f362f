/*
 * Takes a victim from its first bite to its removal. AplyDamage subtracts health and, on the one
 * call that finds the victim alive with nothing left, runs the whole death in order: stop the
 * body, start the crocodile's eating, schedule the removal, then show and report the death
 * according to the object's tag. The effects hang from points on DamageGiver, while the pause runs
 * on the player's controller.
 */
#include "creature/HealthManager.h"

#include <sstream>

#include "creature/DamageGiver.h"
#include "creature/Destroy.h"
#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace sj {
namespace {

// The controller of the player object the level handler placed, or none.
Human_Controller1* playerController() {
    if (!ObjectiveHandler::instance || !ObjectiveHandler::instance->Player) return nullptr;
    return ObjectiveHandler::instance->Player->GetComponent<Human_Controller1>();
}

// A copy of `original` at `point`, hanging from it, that cleans itself up.
void showAt(const Ref<GameObject>& original, const Ref<Transform>& point) {
    if (!original || !point) return;
    GameObject* copy = Instantiate(*original, point->position(), point->rotation(), point.get());
    if (copy) copy->AddComponent<creature::Destroy>();
}

void reportKill() {
    if (ObjectiveHandler::instance) ObjectiveHandler::instance->EnemyKilled();
}

std::string amountText(float amount) {
    std::ostringstream s;
    s << amount;
    return s.str();
}

}  // namespace

void HealthManager::Describe(ClassBuilder<HealthManager>& c) {
    c.field("MaximumHealth", &HealthManager::MaximumHealth)
        .field("Currenthealth", &HealthManager::Currenthealth)
        .field("IsAlive", &HealthManager::IsAlive)
        .field("DestroyTime", &HealthManager::DestroyTime)
        .field("DeadAnimal", &HealthManager::DeadAnimal)
        .field("DeadBlood", &HealthManager::DeadBlood)
        .field("Eatable", &HealthManager::Eatable)
        .field("ItemOflevel", &HealthManager::ItemOflevel)
        .field("useDeadobj", &HealthManager::useDeadobj)
        .field("Deadsfx", &HealthManager::Deadsfx)
        .field("anim", &HealthManager::anim)
        .op("AplyDamage", &HealthManager::AplyDamage)
        .op("StarttheplayerWalk", &HealthManager::StarttheplayerWalk);
}

// Until this has run `IsAlive` is false, so earlier damage cannot kill, and the full health set
// here overwrites it.
void HealthManager::Start() {
    IsAlive = true;
    Currenthealth = MaximumHealth;
    anim = GetComponent<Animator>();
}

void HealthManager::AplyDamage(float damage) {
    Log::Info("Damage :" + amountText(damage));
    Currenthealth -= damage;
    // Health goes on falling after death, and only the flag prevents a second one. From 50, bites
    // of 30 leave 20, then -10 with the death, then -40 with no effect.
    if (Currenthealth > 0 || !IsAlive) return;  // a victim dies once

    if (anim) {
        anim->SetBool("dead", true);
        anim->SetBool("idle", false);
        anim->SetBool("run", false);
    }
    // An agent can be stopped only while it is placed on a navigation mesh.
    if (auto* agent = GetComponent<NavMeshAgent>(); agent && agent->isOnNavMesh()) agent->Stop();
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);

    DamageGiver* player = DamageGiver::instance.get();
    if (Eatable) {
        if (player) showAt(DeadBlood, player->BloodPosition);
        // The eating ends on the crocodile's own controller: this victim is hidden at once
        // and removed at the same moment, so a call kept here could be lost with it.
        if (Human_Controller1* controller = playerController()) {
            // With a DestroyTime of 3 the crocodile walks again after 3 s, just as the victim is
            // removed. This call is scheduled even when `useDeadobj` is off and no pause begins.
            controller->Invoke("StartTheWalk", DestroyTime);
            if (useDeadobj) controller->StoptheWalk();
        }
    }
    // The removal is delayed, so the object still exists for the steps below and for its death
    // clip and sound.
    engine().destroy(&gameObject(), DestroyTime);
    IsAlive = false;

    // The tag is read at the moment of death. EnemyAttackAI sets "Animal" at defeat, which brings
    // a beaten fighter into this branch; a victim with neither this tag nor "Human" is removed
    // without a kill report.
    if (CompareTag("Animal")) {
        if (useDeadobj) {
            if (player) showAt(DeadAnimal, player->EatPosition);
            gameObject().SetActive(false);
        } else if (auto* clips = GetComponent<Animation>()) {
            // Here the victim stays visible, playing its clip until the removal.
            clips->CrossFade("Death", 0.3f);
            if (auto* source = GetComponent<AudioSource>()) {
                if (Deadsfx) source->PlayOneShot(Deadsfx);
                source->volume = 0.5f;
            }
        } else if (auto* source = GetComponent<AudioSource>()) {
            if (Deadsfx) source->PlayOneShot(Deadsfx);
        }
        if (ItemOflevel) reportKill();
    }
    // A person is hidden whatever `useDeadobj` says, and the carried body goes to a point of its
    // own.
    if (CompareTag("Human")) {
        if (player) showAt(DeadAnimal, player->HumanEatPosition);
        gameObject().SetActive(false);
        if (ItemOflevel) reportKill();
    }
}

void HealthManager::StarttheplayerWalk() {
    if (Human_Controller1* controller = playerController()) controller->StartTheWalk();
}

}  // namespace sj
