#include "creature/EnemyAttackAI.h"

#include "creature/Human_Controller1.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animation.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

namespace sj {
namespace {

// The child that a defeated enemy hides (its health bar and fighting gear).
constexpr int kHiddenAtDefeat = 3;

}  // namespace

void EnemyAttackAI::Describe(ClassBuilder<EnemyAttackAI>& c) {
    c.field("AttackDamage", &EnemyAttackAI::AttackDamage)
        .field("LookRadius", &EnemyAttackAI::LookRadius)
        .field("Attacksfx", &EnemyAttackAI::Attacksfx)
        .field("Health", &EnemyAttackAI::Health)
        .field("healthbar", &EnemyAttackAI::healthbar)
        .field("Audio", &EnemyAttackAI::Audio)
        .field("_target", &EnemyAttackAI::_target)
        .field("_NavAgent", &EnemyAttackAI::_NavAgent)
        .field("isAttacking", &EnemyAttackAI::isAttacking)
        .field("damageOnce", &EnemyAttackAI::damageOnce)
        .field("Player", &EnemyAttackAI::Player)
        .field("anim", &EnemyAttackAI::anim)
        .field("distance", &EnemyAttackAI::distance)
        .field("time", &EnemyAttackAI::time)
        .op("MyDamage", &EnemyAttackAI::MyDamage);
}

void EnemyAttackAI::Awake() { instance = this; }

void EnemyAttackAI::Start() {
    _NavAgent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animation>();
    Audio = GetComponent<AudioSource>();
}

void EnemyAttackAI::MyDamage(float value) {
    Health -= value;
    if (Health > 0) return;
    // Defeated: the attack zone turns solid and the enemy becomes an eatable animal.
    if (auto* zone = GetComponent<SphereCollider>()) zone->isTrigger = false;
    gameObject().tag = "Animal";
    if (Human_Controller1::instance) Human_Controller1::instance->AttackbeforeEat = false;
    if (transform().childCount() > kHiddenAtDefeat)
        transform().GetChild(kHiddenAtDefeat)->gameObject().SetActive(false);
    SetEnabled(false);
}

}  // namespace sj
