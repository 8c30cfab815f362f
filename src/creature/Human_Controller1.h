#pragma once
// The player's crocodile. It sits on the animal's root object beside its physics body,
// audio source, capsule collider and DamageGiver. Every physics step it steers the body
// from the on-screen joystick (position targets: the last one set in a step counts),
// turns it, picks the walk, swim, run and idle clips and runs the movement sound loops;
// every frame it keeps the body upright and plays the bite while an attack runs. It also
// pauses while the animal eats and stops for good when the animal dies, until a revive.
//
// It does not know where the water is: the body trigger sets `inWater` and `SFX` as the
// body enters and leaves water and beach. Its health lives in DamageGiver, which calls
// Dead when it runs out.
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/media/AudioClip.h"

namespace sj {

class Animation;
class AudioSource;
class GameObject;
class Rigidbody;

class Human_Controller1 : public Component {
public:
    static void Describe(ClassBuilder<Human_Controller1>& c);

    // The crocodile of the running scene; none once its object is gone.
    static inline Ref<Human_Controller1> instance;

    float moveSpeed = 0;  // walking and swimming, units per second
    float turnSpeed = 0;  // degrees per second
    float runSpeed = 0;   // running on land, units per second
    // Held-direction flags, as if the matching input were held. `left` joins the
    // right turn and `right` the left turn.
    bool forward = false, backward = false, left = false, right = false;
    Ref<Animation> Person;
    Ref<Rigidbody> rb;
    bool inWater = false;
    bool isAttack = false;
    bool AttackbeforeEat = false;  // touching an animal that fights back: keep biting
    bool ismove = false;           // the walking loop plays
    bool isswim = false;           // the swimming loop plays
    Ref<AudioSource> AS;
    std::shared_ptr<AudioClip> Attackclip, SwimingClip, walkclip, Growls;
    bool SFX = false;  // a new movement loop may start
    Ref<GameObject> swimparticle;
    bool isDead = false;
    bool stopwalk = false;  // eating: no movement, turning or movement clips

    // Operations (controls, timed calls and the combat scripts name them).
    void AttCK();        // the attack button: starts a bite
    void ATK();          // timed, 0.5 s after each attacking frame: ends the bite
    void PlaySound();    // the attack loop, on contact with an animal that fights back
    void Nullsound();    // timed, 3 s after each attacking frame: silence
    void StoptheWalk();  // an eaten victim died: eat, camera look off
    void StartTheWalk(); // the eating is over
    void Dead();
    void up();
    void Kick();
    void _downstate();
    Routine wait();   // after 2.7 s back to "idleStand"
    Routine wait1();  // after 1 s back to "idleStand"

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void crossFade(const char* clip);
    void walkOrSwimClip();
    void movementSound(float v, float h);
    void setFreeLook(bool on);
    static bool takeKeyPress(KeyCode key, long long& usedFrame, bool& pending);

    // The frame whose turn-key press a step has used, and a press still to be used.
    long long keyAUsedFrame_ = -1, keyDUsedFrame_ = -1;
    bool keyAPending_ = false, keyDPending_ = false;
};

}  // namespace sj
