#pragma once
// An animal that fights back. While the crocodile is within its sight radius it runs at
// it over the navigation mesh; when the crocodile stands in its attack zone (a sphere
// trigger on the animal) it stops, swings its paw and takes health from the crocodile
// once per second. Out of sight it idles, and after 5 s of such time in total it grazes.
// It shows its own health on its bar, loses health to the crocodile's bites and, at no
// health left, gives up and becomes an ordinary eatable animal ("Animal"), hiding its
// fourth child. An invisible crocodile is no target: the animal breaks off at once.
//
// On its root object it needs the tag "AnimalAI", a navigation-mesh agent, clips "Run",
// "Idle", "Eating" and "Attack Paw", an audio source, the attack-zone sphere set as a
// trigger, a solid collider for the crocodile to bite, and a HealthManager for its death
// as an eatable animal.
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

    float AttackDamage = 0;  // health taken from the crocodile per hit
    float LookRadius = 0;    // chases the crocodile within this distance (inclusive)
    std::shared_ptr<AudioClip> Attacksfx;
    float Health = 100;      // 100 is also a full bar
    Ref<Image> healthbar;
    Ref<AudioSource> Audio;
    Ref<Transform> _target;
    Ref<NavMeshAgent> _NavAgent;
    bool isAttacking = false;
    bool damageOnce = false;  // the attack routine has hit and waits out its second
    Ref<GameObject> Player;   // who last stood in the attack zone
    Ref<Animation> anim;
    float distance = 0;       // to the target, at the last chase test
    float time = 0;           // out-of-sight time, in total, since the last reset

    // A bite or a power-attack hit; at 0 or below the enemy is defeated.
    void MyDamage(float value);
    // Scene wiring may drop the target this way.
    void CheckInvisible(bool Isinvicible);
    // One hit on the crocodile per second while it runs; started and stopped by name.
    Routine AttackPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void crossFade(const char* clip);
    void faceTarget();
    // Stops the crocodile's fight routine and clears its once-per-second guard.
    static void stopPlayersFight();
};

}  // namespace sj
