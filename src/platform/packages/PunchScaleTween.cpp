/*
 * Drives a temporary scale bounce from a clock: each Update advances elapsed and sets the scale to
 * restScale plus a decaying sine offset. The offset is always applied to the stored rest scale,
 * not to the current one, so errors do not build up. Running out of time, being disabled and a
 * zero duration all end in Complete, which restores that scale.
 */
#include "platform/packages/PunchScaleTween.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"

namespace sj {

void PunchScaleTween::Describe(ClassBuilder<PunchScaleTween>& c) {
    c.field("punch", &PunchScaleTween::punch)
        .field("duration", &PunchScaleTween::duration)
        .field("vibrato", &PunchScaleTween::vibrato)
        .field("elasticity", &PunchScaleTween::elasticity)
        .field("restScale", &PunchScaleTween::restScale)
        .field("elapsed", &PunchScaleTween::elapsed)
        .field("playing", &PunchScaleTween::playing)
        .op("Complete", &PunchScaleTween::Complete);
}

PunchScaleTween* PunchScaleTween::Punch(GameObject& target, const Vector3& punch, float duration,
                                        int vibrato, float elasticity) {
    auto* tween = target.GetComponent<PunchScaleTween>();
    if (!tween) tween = target.AddComponent<PunchScaleTween>();
    // While a bounce is running the current scale includes its offset, so the rest scale already
    // stored is kept.
    if (!tween->playing) tween->restScale = target.transform().localScale();
    tween->punch = punch;
    tween->duration = duration;
    tween->vibrato = vibrato;
    tween->elasticity = elasticity;
    tween->elapsed = 0;
    tween->playing = true;
    // Complete does nothing unless playing is set, so this has to follow the assignment above.
    if (duration <= 0) tween->Complete();
    return tween;
}

Vector3 PunchScaleTween::offsetAt(const Vector3& punch, float fraction, int vibrato,
                                  float elasticity) {
    fraction = Mathf::Clamp01(fraction);
    const int swings = vibrato < 1 ? 1 : vibrato;
    // With 10 swings, fraction 0.05 gives a sine of 1 and an offset of 0.95 punch; fraction 0.15
    // gives -1, so -0.85 punch at elasticity 1 and none at 0.
    float wave = std::sin(Mathf::PI * static_cast<float>(swings) * fraction);
    if (wave < 0) wave *= Mathf::Clamp01(elasticity);
    return punch * (wave * (1 - fraction));
}

void PunchScaleTween::Complete() {
    // Without a punch restScale may still be zero, and writing it would collapse the object.
    if (!playing) return;
    playing = false;
    elapsed = duration;
    transform().setLocalScale(restScale);
}

void PunchScaleTween::Awake() {
    // A copy of a bouncing object carries its resting scale; one laid out as already
    // playing in a scene file rests on the scale it was given.
    if (playing && restScale == Vector3::zero()) restScale = transform().localScale();
}

void PunchScaleTween::Update() {
    if (!playing) return;
    elapsed += Time::deltaTime();
    if (elapsed >= duration) {
        Complete();
        return;
    }
    transform().setLocalScale(restScale + offsetAt(punch, elapsed / duration, vibrato, elasticity));
}

// A hidden object does not keep a half-finished bounce.
void PunchScaleTween::OnDisable() { Complete(); }

}  // namespace sj
