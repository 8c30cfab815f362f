#pragma once
// A simpler controller for a player animal: it moves the animal by setting its position
// (no physics targets), turns it with the secondary on-screen stick, switches between a
// walking and a running speed with an on-screen button (SpeedButton), shows the swim
// effect on the object tagged "Body" while moving in water and plays the bite while its
// attack flag is set. It has no health, sound or eating of its own.
//
// Every physics step, with the primary stick's "Vertical" V and "Horizontal" H:
//   position += forward x V x dt x moveSpeed, then += right x H x dt x moveSpeed.
// Turn rule: with the secondary stick's "Horizontal" S off centre, the animal turns about
// its own up axis by S x (rotSpeed / 9) x dt degrees, positive to its right (clockwise
// seen from above). At the default rotSpeed of 900 a full push turns 100 degrees a
// second, the main crocodile controller's rate, and half a push half as fast; the turn
// is proportional so a floating stick steers smoothly rather than by steps.
//
// Beside the crocodile controller on a player animal of a level, this one steers and that
// one keeps the bite, the eating pause and the death; while the animal eats or is dead
// this one holds still.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class Animation;
class Rigidbody;

class AnimalController_Quarv : public Component {
public:
    static void Describe(ClassBuilder<AnimalController_Quarv>& c);

    // The controller that started last; none once its object is gone.
    static inline Ref<AnimalController_Quarv> instance;

    static constexpr float kWalkSpeed = 1.5f;
    static constexpr float kRunSpeed = 3.5f;

    Ref<Rigidbody> rb;
    bool inWater = false;
    float moveSpeed = kWalkSpeed;  // units per second
    float rotSpeed = 900;          // turn-rate setting; see the turn rule above
    bool isRun = false;
    bool isAttack = false;

    // Degrees turned in a step of `dt` seconds for a secondary-stick value `axis`.
    float turnAngle(float axis, float dt) const { return axis * (rotSpeed / 9.0f) * dt; }

    void ATK();          // timed, 0.5 s after each attacking frame: the bite ends
    void SpeedButton();  // walk <-> run

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void crossFade(const char* clip);
    void showSwimEffect(bool on);
};

}  // namespace sj
