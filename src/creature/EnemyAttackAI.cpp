/*
 * Splits the fight between per-frame callbacks and a timed routine that share a few fields.
 * LateUpdate takes `_target` from the level handler, and the next Update reads it to chase, idle
 * or graze. The trigger callbacks set and clear `isAttacking`, which holds Update to turning on
 * the spot while AttackPlayer deals the hits. That routine is started and stopped under one name,
 * and its copies coordinate through `damageOnce`. MyDamage brings in the crocodile's bites and
 * switches the component off at defeat.
 */
#include "creature/EnemyAttackAI.h"

#include "creature/DamageGiver.h"
#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/media/Animation.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

namespace sj {
namespace {

// The child that a defeated enemy hides (its health bar and fighting gear).
constexpr int kHiddenAtDefeat = 3;
// How close the chase brings the enemy before it stops running.
constexpr float kChaseStop = 1.5f;
// Out-of-sight time after which the idle enemy grazes.
constexpr float kGrazeAfter = 5;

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
        .op("MyDamage", &EnemyAttackAI::MyDamage)
        .op("CheckInvisible", &EnemyAttackAI::CheckInvisible)
        .routine("AttackPlayer", &EnemyAttackAI::AttackPlayer);
}

void EnemyAttackAI::Awake() { instance = this; }

// A component missing from the object leaves its reference empty, which is why the later uses test
// for it first.
void EnemyAttackAI::Start() {
    _NavAgent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animation>();
    Audio = GetComponent<AudioSource>();
}

void EnemyAttackAI::crossFade(const char* clip) {
    if (anim) anim->CrossFade(clip, 0.3f);
}

// Turns about the vertical only: the animal stays upright whatever the heights.
void EnemyAttackAI::faceTarget() {
    if (!_target) return;
    Transform& t = transform();
    Vector3 at = _target->position();
    at.y = t.position().y;
    // With the target straight above or below, the flattened direction has no length and gives no
    // heading. The limit is on the squared length, so gaps up to 0.0001 units leave the rotation
    // alone.
    if ((at - t.position()).sqrMagnitude() > 1e-8f) t.LookAt(at);
}

void EnemyAttackAI::Update() {
    // Comes before the target test so that the bar stays current even with no target. A Health of
    // 70 fills it to 0.7.
    if (healthbar) healthbar->setFillAmount(Health / 100.0f);
    if (_target) {
        // `distance` is not measured during an attack and keeps its value from the last chase
        // test.
        if (isAttacking) {
            faceTarget();
            return;
        }
        distance = Vector3::Distance(_target->position(), transform().position());
        if (distance <= LookRadius) {
            if (_NavAgent) {
                // Set again in each chasing frame because the target moves.
                _NavAgent->SetDestination(_target->position());
                _NavAgent->stoppingDistance = kChaseStop;
            }
            faceTarget();
            crossFade("Run");
        } else {
            crossFade("Idle");
            // A chase does not reset this sum: 3 s out of sight, a chase and another 2 s reach the
            // limit of 5. Leaving the attack zone or an invisible crocodile sets it back to 0.
            time += Time::deltaTime();
            if (time >= kGrazeAfter) crossFade("Eating");
        }
    }
    if (isAttacking) faceTarget();
}

// After every frame step: an invisible crocodile is no target and ends any attack; a dead
// one ends the attack routine.
void EnemyAttackAI::LateUpdate() {
    // With no level handler neither branch runs, and `_target` keeps whatever it was given before.
    ObjectiveHandler* level = ObjectiveHandler::instance.get();
    if (level && level->isInvisible) {
        _target = nullptr;
        // With no target Update stops measuring, so after a chase `distance` stays within the
        // radius and this block repeats in each invisible frame.
        if (isAttacking || distance <= LookRadius) {
            isAttacking = false;
            if (Audio) Audio->Stop();
            time = 0;
            crossFade("Idle");
            damageOnce = false;
            stopPlayersFight();
            StopCoroutine("AttackPlayer");
        }
    } else if (level) {
        _target = level->Player ? &level->Player->transform() : nullptr;
    }
    if (Player) {
        auto* controller = Player->GetComponent<Human_Controller1>();
        if (controller && controller->isDead) StopCoroutine("AttackPlayer");
    }
}

void EnemyAttackAI::stopPlayersFight() {
    if (!DamageGiver::instance) return;
    DamageGiver::instance->StopCoroutine("AttackEnemy");
    DamageGiver::instance->SingleDamage = false;
}

void EnemyAttackAI::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!Audio) return;
    Audio->clip = Attacksfx;
    Audio->loop = true;
    Audio->Play();
}

// Started in every physics step the crocodile spends in the zone: the copies started
// while one instance waits out its second end at once.
void EnemyAttackAI::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player = &other.gameObject();
    isAttacking = true;
    crossFade("Attack Paw");
    if (_NavAgent) _NavAgent->Stop();
    StartCoroutine("AttackPlayer", AttackPlayer());
}

// Undoes what OnTriggerStay set up. Without Resume the agent would stay halted while Update went
// on giving it destinations. `damageOnce` has to be cleared here because the stopped routine can
// no longer do it, and a set flag would end the next routine before its first hit.
void EnemyAttackAI::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (_NavAgent) _NavAgent->Resume();
    isAttacking = false;
    if (Audio) Audio->Stop();
    time = 0;
    if (Human_Controller1::instance) Human_Controller1::instance->AttackbeforeEat = false;
    StopCoroutine("AttackPlayer");
    damageOnce = false;
    stopPlayersFight();
}

// The first copy hits at 0 s, sets `damageOnce` and waits. Copies started at, say, 0.02 s find the
// flag set and return. At 1 s the waiting copy resumes, clears the flag itself and hits again, so
// one copy carries the whole attack.
Routine EnemyAttackAI::AttackPlayer() {
    for (bool resumed = false;; resumed = true) {
        if (resumed) damageOnce = false;
        if (damageOnce) co_return;  // another instance has hit within this second
        if (Player) {
            auto* teeth = Player->GetComponent<DamageGiver>();
            // A MaxHealth of exactly 0 still takes a hit; a negative one does not.
            if (teeth && teeth->MaxHealth >= 0) {
                damageOnce = true;
                teeth->TakeDamage(AttackDamage);
            }
        }
        co_await WaitForSeconds{1.0f};
    }
}

// Passing false changes nothing: LateUpdate is what gives the target back.
void EnemyAttackAI::CheckInvisible(bool Isinvicible) {
    if (Isinvicible) _target = nullptr;
}

void EnemyAttackAI::MyDamage(float value) {
    Health -= value;
    if (Health > 0) return;
    // Defeated: the attack zone turns solid and the enemy becomes an eatable animal.
    if (auto* zone = GetComponent<SphereCollider>()) zone->isTrigger = false;
    gameObject().tag = "Animal";
    // The crocodile's controller replays its bite in each frame while this flag is set, so defeat
    // has to clear it.
    if (Human_Controller1::instance) Human_Controller1::instance->AttackbeforeEat = false;
    // The index is 3, so the animal needs at least four children before one is hidden.
    if (transform().childCount() > kHiddenAtDefeat)
        transform().GetChild(kHiddenAtDefeat)->gameObject().SetActive(false);
    SetEnabled(false);
}

}  // namespace sj
