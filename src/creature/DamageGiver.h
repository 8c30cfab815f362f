#pragma once
// The crocodile's teeth and hide. It turns contacts into bites (any new contact with a
// person or an animal bites, no button needed), fights animals that fight back once per
// second, takes their hits and starts the crocodile's death when its health runs out. It
// also names the points on the crocodile where eaten bodies and blood are shown.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class GameObject;
class Transform;

class DamageGiver : public Component {
public:
    static void Describe(ClassBuilder<DamageGiver>& c);

    // The player's combat component; none once its object is gone.
    static inline Ref<DamageGiver> instance;

    float Damage = 0;  // one bite
    Ref<Transform> EatPosition;       // a carried animal body hangs here
    Ref<Transform> HumanEatPosition;  // a carried human body hangs here
    Ref<Transform> BloodPosition;     // the blood effect shows here
    bool SingleDamage = false;  // a fight routine has hit and waits out its second
    float MaxHealth = 100;      // the crocodile's current health
    Ref<GameObject> Enemy;      // the fighting animal touched last

    // A fighting animal's hit; death at 0 or below (health is not clamped).
    void TakeDamage(float value);
    // One hit per second on `Enemy` while it runs; started and stopped by name.
    Routine AttackEnemy();

    void Awake() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sj
