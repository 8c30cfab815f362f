#pragma once
// An animal that fights back. It chases the crocodile within its sight radius, strikes
// it once per second inside its attack zone, loses health to the crocodile's bites and,
// at no health left, gives up and becomes an ordinary eatable animal.
//
// So far it carries its fields, its class-wide reference and its damage (MyDamage); the
// chase, the attack zone and its own attack routine come with the enemies of the levels.
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace sj {

class Animation;
class AudioSource;
class GameObject;
class Image;
class NavMeshAgent;
class Transform;

class EnemyAttackAI : public Component {
public:
    static void Describe(ClassBuilder<EnemyAttackAI>& c);

    // The enemy created last; none once its object is gone.
    static inline Ref<EnemyAttackAI> instance;

    float AttackDamage = 0;
    float LookRadius = 0;
    std::shared_ptr<AudioClip> Attacksfx;
    float Health = 100;
    Ref<Image> healthbar;
    Ref<AudioSource> Audio;
    Ref<Transform> _target;
    Ref<NavMeshAgent> _NavAgent;
    bool isAttacking = false;
    bool damageOnce = false;
    Ref<GameObject> Player;
    Ref<Animation> anim;
    float distance = 0;
    float time = 0;

    // A bite or a power-attack hit; at 0 or below the enemy is defeated.
    void MyDamage(float value);

    void Awake() override;
    void Start() override;
};

}  // namespace sj
