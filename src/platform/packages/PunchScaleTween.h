#pragma once
// A short punch of an object's scale: it swells by `punch`, swings back and forth a few
// times with a shrinking swing, and ends exactly on the scale it started from (the
// insufficient-coins dialog bounces this way when it opens). Counted in scaled time.
//
//     PunchScaleTween::Punch(dialog->transform().GetChild(0)->gameObject(), {1.5f, 1.5f, 0}, 1);
//
// Punching an object again while it still bounces restarts the bounce around the same
// resting scale, so quick repeated taps never leave the object enlarged.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class PunchScaleTween : public Component {
public:
    static void Describe(ClassBuilder<PunchScaleTween>& c);

    // Starts (or restarts) a punch on `target`, adding the tween to it when it has none.
    static PunchScaleTween* Punch(GameObject& target, const Vector3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1);

    // The scale change at the top of the first swing, added to the resting scale.
    Vector3 punch;
    float duration = 1;
    // Number of swings over the duration (at least 1).
    int vibrato = 10;
    // 0: the swings stay on the punch side; 1: they swing as far to the other side.
    float elasticity = 1;
    // The resting scale the punch returns to; (0, 0, 0) until a punch starts.
    Vector3 restScale;
    float elapsed = 0;
    bool playing = false;

    // Ends the punch now, on the resting scale.
    void Complete();
    // The offset from the resting scale at `fraction` (0..1) of the duration.
    static Vector3 offsetAt(const Vector3& punch, float fraction, int vibrato, float elasticity);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace sj
