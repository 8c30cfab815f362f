#pragma once
// The life of a person or animal the crocodile can kill and eat. A bite takes its damage;
// at the first bite that uses up its health the victim stops, blood and the carried body
// appear on the crocodile, the crocodile pauses to eat, the victim is hidden and removed
// after DestroyTime, and a kill of the current objective is reported to the level.
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace sj {

class Animator;
class GameObject;

class HealthManager : public Component {
public:
    static void Describe(ClassBuilder<HealthManager>& c);

    float MaximumHealth = 0;
    float Currenthealth = 0;
    bool IsAlive = false;
    float DestroyTime = 0;      // seconds from death to removal and the end of the eating
    Ref<GameObject> DeadAnimal; // template: the body carried by the crocodile
    Ref<GameObject> DeadBlood;  // template: the blood at the crocodile's blood point
    bool Eatable = false;       // blood and the eating pause
    bool ItemOflevel = false;   // belongs to the current objective: its death is a kill
    bool useDeadobj = false;    // show the carried body and pause the crocodile
    std::shared_ptr<AudioClip> Deadsfx;
    Ref<Animator> anim;

    void AplyDamage(float damage);
    void StarttheplayerWalk();

    void Start() override;
};

}  // namespace sj
