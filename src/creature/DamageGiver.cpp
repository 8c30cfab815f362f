/*
 * Carries damage both ways between the crocodile and its victims. Contacts either bite at once
 * through HealthManager or, for animals that fight back, start the AttackEnemy routine, which hits
 * through EnemyAttackAI. Hits on the crocodile come in through TakeDamage, which ends in
 * Human_Controller1::Dead. The fight handlers and the routine share Enemy and SingleDamage.
 */
#include "creature/DamageGiver.h"

#include "creature/EnemyAttackAI.h"
#include "creature/HealthManager.h"
#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace sj {
namespace {

// What a power-attack hit costs a fighting animal whose attack zone the crocodile enters.
constexpr float kPowerAttackDamage = 30;

}  // namespace

void DamageGiver::Describe(ClassBuilder<DamageGiver>& c) {
    c.field("Damage", &DamageGiver::Damage)
        .field("EatPosition", &DamageGiver::EatPosition)
        .field("HumanEatPosition", &DamageGiver::HumanEatPosition)
        .field("BloodPosition", &DamageGiver::BloodPosition)
        .field("SingleDamage", &DamageGiver::SingleDamage)
        .field("MaxHealth", &DamageGiver::MaxHealth)
        .field("Enemy", &DamageGiver::Enemy)
        .op("TakeDamage", &DamageGiver::TakeDamage)
        .routine("AttackEnemy", &DamageGiver::AttackEnemy);
}

void DamageGiver::Awake() { instance = this; }

// Any new contact with a person or an animal is a bite; a fighting animal starts a fight.
void DamageGiver::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    auto* controller = GetComponent<Human_Controller1>();
    // The controller and the victim's health are looked up separately, so a bite still does damage
    // when this object has no controller, and still sets isAttack when the victim has no
    // HealthManager.
    auto bite = [&] {
        if (controller) controller->isAttack = true;
        if (auto* health = other->GetComponent<HealthManager>()) health->AplyDamage(Damage);
    };
    if (other->CompareTag("Animal")) bite();
    if (other->CompareTag("Human")) bite();
    if (other->CompareTag("AnimalAI")) {
        if (controller) {
            controller->AttackbeforeEat = true;
            controller->PlaySound();
        }
        // Set before the routine starts, because AttackEnemy reads the member afresh on each pass:
        // touching a second animal turns a running fight on to that one.
        Enemy = other;
        StartCoroutine("AttackEnemy", AttackEnemy());
    }
}

// Works on entering the zone only, so one entry costs one fixed hit, whatever Damage and
// SingleDamage hold.
void DamageGiver::OnTriggerEnter(Collider& other) {
    GameObject& obj = other.gameObject();
    if (!obj.CompareTag("AnimalAI")) return;
    if (!ObjectiveHandler::instance || !ObjectiveHandler::instance->isPowerAttack) return;
    if (auto* enemy = obj.GetComponent<EnemyAttackAI>()) enemy->MyDamage(kPowerAttackDamage);
}

void DamageGiver::OnCollisionExit(Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("AnimalAI")) return;
    if (auto* controller = GetComponent<Human_Controller1>()) controller->AttackbeforeEat = false;
    // While an earlier fight routine waits out its second this one ends at once.
    StartCoroutine("AttackEnemy", AttackEnemy());
}

Routine DamageGiver::AttackEnemy() {
    for (bool resumed = false;; resumed = true) {
        // Only the routine that got past the check below reaches this line, so it clears a flag it
        // may have set itself and is free to hit again.
        if (resumed) SingleDamage = false;
        if (SingleDamage) co_return;  // another instance has hit within this second
        if (Enemy) {
            auto* enemy = Enemy->GetComponent<EnemyAttackAI>();
            // Health of exactly 0 still takes a hit; below 0 the enemy is skipped while the loop
            // goes on waiting.
            if (enemy && enemy->Health >= 0) {
                SingleDamage = true;
                enemy->MyDamage(Damage);
            }
        }
        co_await WaitForSeconds{1.0f};
    }
}

// With health 100 and hits of 30 the values run 70, 40, 10, -20, so the fourth hit kills.
void DamageGiver::TakeDamage(float value) {
    MaxHealth -= value;
    if (MaxHealth > 0) return;
    if (EnemyAttackAI::instance && EnemyAttackAI::instance->Audio) EnemyAttackAI::instance->Audio->Stop();
    if (auto* controller = GetComponent<Human_Controller1>()) {
        // Both flags are cleared first, so Dead() starts with no bite or fight still marked.
        controller->AttackbeforeEat = false;
        controller->isAttack = false;
        controller->Dead();
    }
}

}  // namespace sj
