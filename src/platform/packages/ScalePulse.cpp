/*
 * Multiplies a remembered rest scale by a cosine wave while pulsing is set. SetPulsing captures
 * that scale on the way in and writes it back on the way out.
 */
#include "platform/packages/ScalePulse.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"

namespace sj {

void ScalePulse::Describe(ClassBuilder<ScalePulse>& c) {
    c.field("scaleAmount", &ScalePulse::scaleAmount)
        .field("period", &ScalePulse::period)
        .field("pulsing", &ScalePulse::pulsing)
        .field("restScale", &ScalePulse::restScale)
        .field("elapsed", &ScalePulse::elapsed)
        .op("SetPulsing", &ScalePulse::SetPulsing);
}

float ScalePulse::factorAt(float seconds, float pulsePeriod, float amount) {
    if (pulsePeriod <= 0) return 1;
    // Starts at 1 and eases both ways, so switching on never jumps.
    float wave = 0.5f * (1 - std::cos(2 * Mathf::PI * seconds / pulsePeriod));
    // With amount 0.1 and period 1 the factor is 1.05 at 0.25 s, 1.1 at 0.5 s and 1 again at 1 s.
    return 1 + amount * wave;
}

void ScalePulse::SetPulsing(bool on) {
    // A repeated switch-on would otherwise store the swollen scale as the resting one.
    if (on == pulsing) return;
    if (on) {
        restScale = transform().localScale();
        elapsed = 0;
        pulsing = true;
    } else {
        pulsing = false;
        elapsed = 0;
        transform().setLocalScale(restScale);
    }
}

void ScalePulse::Awake() {
    if (pulsing && restScale == Vector3::zero()) restScale = transform().localScale();
}

void ScalePulse::Update() {
    if (!pulsing) return;
    elapsed += Time::deltaTime();
    // The wave repeats every period, so wrapping changes nothing visible and keeps the float small
    // enough to stay precise.
    if (period > 0) elapsed = Mathf::Repeat(elapsed, period);
    transform().setLocalScale(restScale * factorAt(elapsed, period, scaleAmount));
}

}  // namespace sj
